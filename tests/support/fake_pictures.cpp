/*
 * Fills every picture table that enemies, pop-ups, the gauge and the fonts draw from with numbers
 * unique across all the tables, so that a recorded draw names its picture, and restores the tables
 * afterwards. Tables() lists each table once with its element count. The constructor saves and
 * overwrites the tables in that order, and the destructor writes the saved values back through the
 * same pointers.
 */
#include "support/fake_pictures.h"

#include "runtime/draw_helpers.h"
#include "runtime/image_tables.h"

namespace {

// A table's first element and its number of elements; a single handle counts as a table of one.
struct Table {
    int32_t* table;
    int count;
};

// The sizeof division counts elements only for a true array, not a pointer, so each name given
// must be an array in scope.
#define TABLE(name) Table{name, static_cast<int>(sizeof(name) / sizeof(name[0]))}
#define SINGLE(name) Table{&name, 1}

// Built once, on the first call. The list's order sets each table's range of numbers, so a table
// inserted in the middle shifts every later one.
const std::vector<Table>& Tables() {
    static const std::vector<Table> tables = {
        TABLE(emy0Images), TABLE(emy1Images), TABLE(emy2Images), TABLE(emy3Images), TABLE(emy4Images),
        TABLE(emy5Images), TABLE(emy6Images), TABLE(emy7Images), TABLE(emy8Images), TABLE(emy9Images),
        TABLE(emy10Images), TABLE(emy11Images), TABLE(emy12Images), TABLE(emy13Images), TABLE(emy14Images),
        TABLE(emy15Images), TABLE(emy16Images), TABLE(emy17Images), TABLE(emy18Images), TABLE(emy19Images),
        TABLE(emy20Images), TABLE(emy21Images), TABLE(emy22Images), TABLE(emy23Images), TABLE(emy24Images),
        TABLE(emy25Images), TABLE(emy26Images), TABLE(emy27Images), TABLE(emy28Images), TABLE(emy29Images),
        TABLE(groundDecorationImages), TABLE(wreckageImages),
        TABLE(mboss1Images), TABLE(mboss1LeftPartImages), TABLE(mboss1RightPartImages), TABLE(mboss2Images),
        TABLE(mboss3Images), TABLE(mboss4Images), TABLE(mboss4PartImages), TABLE(mboss4TallPartImages),
        TABLE(mboss5Images), TABLE(mboss5Sheet2Images),
        TABLE(boss1Images), TABLE(boss2Images), TABLE(boss3Images), TABLE(boss3Sheet2Images), TABLE(boss4Images),
        TABLE(boss5Images), TABLE(boss5Sheet2Images), TABLE(boss6CoreImages), TABLE(boss6ImagesA),
        TABLE(boss6ImagesB), TABLE(boss6ImagesC), SINGLE(boss6ImageD), TABLE(boss6StripImagesA),
        TABLE(boss6StripImagesB), TABLE(boss6Sheet3Images), TABLE(boss6OrbImages), TABLE(boss7ImagesA),
        TABLE(boss7ImagesB), TABLE(boss7ImagesC), SINGLE(boss7ImageD), TABLE(boss7StripImagesA),
        TABLE(boss7StripImagesB), TABLE(boss7Sheet3Images), TABLE(boss7OrbImages), TABLE(shieldImages),
        TABLE(bossGaugeFillImages), SINGLE(bossGaugeBarImage), SINGLE(bossGaugeMarkImage),
        SINGLE(bannerPlateImage), TABLE(itemBannerImages), SINGLE(guardPopupImage), SINGLE(chainBonusLabelImage),
        TABLE(textGlyphs), TABLE(digitGlyphs),
    };
    return tables;
}

}  // namespace

FakePictureTables::FakePictureTables() {
    // Table t holds 10000 (t + 1) + i: never 0 or -1, never the same twice.
    int base = 10000;
    // The first table gets 10000, 10001, and so on; the second starts at 20000. The numbers stay
    // distinct only while each table has fewer than 10000 entries.
    for (const Table& t : Tables()) {
        saved.push_back({t.table, std::vector<int32_t>(t.table, t.table + t.count)});
        for (int i = 0; i < t.count; ++i) t.table[i] = base + i;
        base += 10000;
    }
}

FakePictureTables::~FakePictureTables() {
    for (const Saved& s : saved)
        for (size_t i = 0; i < s.values.size(); ++i) s.table[i] = s.values[i];
}

// Keeps image, rotated and quad draws in the order they were recorded; every other operation is
// dropped.
std::vector<DrawCall> RecordedPictureDraws() {
    std::vector<DrawCall> pictures;
    for (const DrawCall& call : platformSeams.draws)
        if (call.op == DrawOpImage || call.op == DrawOpRotated || call.op == DrawOpQuad) pictures.push_back(call);
    return pictures;
}
