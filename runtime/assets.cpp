// Loading every picture once at start and cutting the handle tables.
#include "runtime/assets.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "runtime/game_config.h"
#include "platform/platform.h"
#include "runtime/image_tables.h"
#include "runtime/input.h"
#include "runtime/picture_sheets.h"

namespace {

// The picture files are loaded in the order of their table.
constexpr int kPictureCount = kPictureSheetCount;

// The pictures drawn enlarged, sampled smoothly rather than in blocks: the
// magic circles (up to four times their size), the explosions (up to twice)
// and the stage-select figure (twice).
constexpr PictureName kSmoothedPictures[] = {"mahojin", "boss6_3", "boss7_3", "explo0", "explo1", "explo2", "char2"};

// The whole picture of every file, the source of its cuts.
int32_t pictureImages[kPictureCount];

// Returns the whole-picture handle stored at the name's index. It holds meaningful values only
// after LoadImages has filled pictureImages; before that every entry is the zero that static
// storage starts with.
int32_t PictureOf(PictureName name) { return pictureImages[name.index]; }

// Fixes where each cell of a grid lands in its table. RowByRow stores row r, column c at r *
// columns + c; ColumnByColumn stores it at c * rows + r.
enum CellOrder { RowByRow, ColumnByColumn };

// Equal cells at x0, x0 + xStep, .. x1 and y0, y0 + yStep, .. y1 (both ends
// included); the table's entries run row by row or column by column.
struct GridCut {
    PictureName file;
    int32_t* table;
    int width, height;
    // x1 and y1 are the left and top edges of the last cell, not its right or bottom edge. For
    // example, missileImages with x0 104, x1 176 and step 24 gives cells at 104, 128, 152 and 176,
    // so four cells in one row.
    int x0, x1, xStep;
    int y0, y1, yStep;
    CellOrder order;
};

constexpr int CellCount(int x0, int x1, int xStep, int y0, int y1, int yStep) {
    return ((x1 - x0) / xStep + 1) * ((y1 - y0) / yStep + 1);
}

// A grid whose cell count differs from its table's size does not compile.
template <std::size_t N>
constexpr GridCut Grid(PictureName file, int32_t (&table)[N], int width, int height, int x0, int x1, int xStep,
                       int y0, int y1, int yStep, CellOrder order = RowByRow) {
    // The grid tables are constexpr arrays, so a throw reached here during constant evaluation
    // makes the initializer non-constant, and the build stops instead of writing past the table.
    if (CellCount(x0, x1, xStep, y0, y1, yStep) != static_cast<int>(N)) throw "cell count differs from the table";
    return {file, table, width, height, x0, x1, xStep, y0, y1, yStep, order};
}

// This overload is for two-dimensional tables and flattens them through &table[0][0]. A flat index
// i from CutGrid therefore lands in table[i / C][i % C].
template <std::size_t R, std::size_t C>
constexpr GridCut Grid(PictureName file, int32_t (&table)[R][C], int width, int height, int x0, int x1, int xStep,
                       int y0, int y1, int yStep, CellOrder order = RowByRow) {
    if (CellCount(x0, x1, xStep, y0, y1, yStep) != static_cast<int>(R * C)) throw "cell count differs from the table";
    return {file, &table[0][0], width, height, x0, x1, xStep, y0, y1, yStep, order};
}

// A single handle is treated as a one-cell grid, so CutGrid and the bounds checks need no special
// case for it.
constexpr GridCut Single(PictureName file, int32_t& image, int width, int height, int x, int y) {
    return {file, &image, width, height, x, x, 1, y, y, 1, RowByRow};
}

// Tables whose cells are listed one by one: irregular sizes, or repeated
// cells that make ping-pong animations.
struct Cell {
    // The top-left corner of the cell on its sheet, then its size in pixels.
    int x, y, width, height;
};

// count is both the number of listed cells and the number of table entries. List makes them equal
// at compile time.
struct ListCut {
    PictureName file;
    int32_t* table;
    const Cell* cells;
    int count;
};

template <std::size_t N, std::size_t M>
constexpr ListCut List(PictureName file, int32_t (&table)[N], const Cell (&cells)[M]) {
    // The same compile-time stop as in Grid: a cell list longer or shorter than its table does not
    // build.
    if (N != M) throw "cell count differs from the table";
    return {file, table, cells, static_cast<int>(M)};
}

// Four shot sizes laid side by side along the top of the sheet. Each cell starts where the
// previous one ends (0, 16, 40, 68), so the widths differ and a grid cannot describe them.
constexpr Cell kFormationShotCells[] = {{0, 0, 16, 20}, {16, 0, 24, 24}, {40, 0, 28, 28}, {68, 0, 36, 40}};
constexpr Cell kOptionShotCells[] = {{0, 20, 12, 20}, {12, 24, 16, 24}, {28, 28, 24, 36}, {52, 40, 24, 40}};
constexpr Cell kTraceShotCells[] = {{12, 48, 16, 32}, {28, 64, 20, 40}, {76, 40, 24, 48}, {100, 56, 24, 64}};
// Each group of four goes first, second, third, second: for example y 0, 200, 400, 200. Stepping
// through consecutive indices therefore plays forward then back. Both groups in a column start
// from the y 0 cell. The second half repeats the pattern from x 360.
constexpr Cell kBoss2Cells[] = {
    {0, 0, 360, 200},   {0, 200, 360, 200},   {0, 400, 360, 200},   {0, 200, 360, 200},
    {0, 0, 360, 200},   {0, 600, 360, 200},   {0, 800, 360, 200},   {0, 600, 360, 200},
    {360, 0, 360, 200}, {360, 200, 360, 200}, {360, 400, 360, 200}, {360, 200, 360, 200},
    {360, 0, 360, 200}, {360, 600, 360, 200}, {360, 800, 360, 200}, {360, 600, 360, 200},
};
constexpr Cell kEmy29Cells[] = {
    {0, 0, 180, 100},   {0, 100, 180, 100},   {0, 200, 180, 100},   {0, 100, 180, 100},
    {0, 0, 180, 100},   {0, 300, 180, 100},   {0, 400, 180, 100},   {0, 300, 180, 100},
    {180, 0, 180, 100}, {180, 100, 180, 100}, {180, 200, 180, 100}, {180, 100, 180, 100},
    {180, 0, 180, 100}, {180, 300, 180, 100}, {180, 400, 180, 100}, {180, 300, 180, 100},
};
// The cells alternate between the y 0..72 block and the y 240..312 block, so neighbouring indices
// pair a cell with its partner 240 pixels lower.
constexpr Cell kMboss4PartCells[] = {
    {0, 0, 112, 72},  {0, 240, 112, 72},  {112, 0, 112, 72},  {112, 240, 112, 72},
    {0, 72, 112, 72}, {0, 312, 112, 72}, {112, 72, 112, 72}, {112, 312, 112, 72},
};

// These are cut first in LoadImages: cell i of each list becomes handle i of its table. Several
// lists share a sheet and simply read different parts of it.
constexpr ListCut kListCuts[] = {
    List("mybullet", formationShotImages, kFormationShotCells),
    List("mybullet", optionShotImages, kOptionShotCells),
    List("mybullet", traceShotImages, kTraceShotCells),
    List("boss2", boss2Images, kBoss2Cells),
    List("emy29", emy29Images, kEmy29Cells),
    List("mboss4_2", mboss4PartImages, kMboss4PartCells),
};

// Each entry is cut once per LoadImages, in this order, from the whole picture of its file.
// Example: hitFlashImages spans x 112..256 by 24 (7 columns) and y 40..64 by 24 (2 rows), giving
// 14 cells stored row by row. warningRowImages cuts 120 one-pixel rows, each 300 wide.
constexpr GridCut kGridCuts[] = {
    Grid("mybullet", missileImages, 24, 24, 104, 176, 24, 32, 32, 1),
    Grid("mybullet", burstShotImages, 32, 32, 104, 200, 32, 0, 0, 1),
    Single("stage1_back", stage1BackImage, 300, 400, 0, 0),
    Grid("etc", groundDecorationImages, 40, 40, 112, 152, 40, 80, 80, 1),
    Grid("etc", wreckageImages, 64, 64, 128, 192, 64, 120, 120, 1),
    Single("etc", bombIconImage, 24, 24, 32, 16),
    Single("etc", lifeIconImage, 16, 16, 0, 32),
    Single("etc", bossGaugeBarImage, 300, 16, 0, 0),
    Single("etc", bossGaugeMarkImage, 16, 16, 0, 16),
    Grid("etc", bossGaugeFillImages, 1, 16, 16, 31, 1, 16, 16, 1),
    Grid("etc", spareGaugeCapImages, 8, 16, 56, 72, 16, 16, 16, 1),
    Single("etc", spareGaugeColumnImage, 1, 16, 56, 16),
    Single("etc", spareGaugeTipImage, 8, 16, 80, 16),
    Grid("etc", spareGaugeFillImages, 1, 16, 16, 31, 1, 32, 32, 1),
    Single("etc", menuCursorImage, 16, 16, 96, 16),
    Single("etc", bannerPlateImage, 112, 48, 0, 80),
    Single("etc", modeCursorImage, 224, 48, 56, 32),
    Grid("etc", modeSelectFigureImages, 48, 96, 0, 48, 48, 128, 128, 1),
    Single("etc", chainGaugeColumnImage, 1, 16, 0, 48),
    Single("etc", chainGaugeFrameImage, 64, 16, 112, 16),
    Single("etc", chainLabelImage, 40, 16, 0, 64),
    Single("etc", hellCountLabelImage, 48, 16, 176, 16),
    Single("etc", chainBonusLabelImage, 96, 16, 192, 100),
    Grid("etc", weaponIconImages, 36, 20, 192, 228, 36, 80, 80, 1),
    Single("etc", guardPopupImage, 32, 40, 96, 128),
    Single("etc", listCursorImage, 300, 24, 0, 224),
    Grid("mahojin", magicCircleImages, 84, 40, 0, 588, 84, 0, 120, 40, RowByRow),
    Grid("shield", shieldImages, 120, 120, 0, 960, 120, 0, 0, 1),
    Single("stage2_back", stage2BackImage, 300, 400, 0, 0),
    Single("stage_font", stageTitleImage, 300, 112, 0, 0),
    Grid("explo0", explo0Images, 96, 96, 0, 480, 96, 0, 96, 96, RowByRow),
    Grid("effect", muzzleFlashImages, 32, 32, 0, 32, 32, 20, 20, 1),
    Grid("effect", optionImages, 20, 20, 0, 60, 20, 0, 0, 1),
    Grid("effect", boss6OrbImages, 20, 20, 0, 60, 20, 52, 52, 1),
    Grid("effect", boss7OrbImages, 20, 20, 32, 92, 20, 72, 72, 1),
    Grid("effect", hitFlashImages, 24, 24, 112, 256, 24, 40, 64, 24, RowByRow),
    Grid("effect", smallSparkImages, 8, 8, 64, 88, 8, 32, 32, 1),
    Grid("effect", missileHitImages, 20, 20, 112, 252, 20, 20, 20, 1),
    Single("effect", playerDebrisImage, 32, 32, 80, 0),
    Single("effect", spareEffectImage, 96, 48, 0, 52),
    Grid("effect", explosionPuffImages, 48, 48, 0, 240, 48, 92, 92, 1),
    Grid("effect", smallSparkAltImages, 8, 8, 64, 88, 8, 40, 40, 1),
    Grid("explo1", explo1Images, 96, 96, 0, 480, 96, 0, 96, 96, RowByRow),
    Grid("sh_break", shieldBreakImages, 40, 40, 0, 440, 40, 0, 0, 1),
    Grid("eb_effect", bulletVanishImages, 32, 32, 0, 224, 32, 0, 96, 32, RowByRow),
    Grid("mb_effect", burstHitImages, 32, 32, 0, 224, 32, 0, 0, 1),
    Grid("score_item", scoreItemImages, 48, 48, 0, 240, 48, 0, 48, 48, RowByRow),
    Grid("item_pow", powerItemImages, 48, 48, 0, 240, 48, 0, 48, 48, RowByRow),
    Grid("score_item2", smallScoreItemImages, 32, 32, 0, 352, 32, 0, 0, 1),
    Grid("score_item3", largeScoreItemImages, 56, 56, 0, 280, 56, 0, 0, 1),
    Grid("item_bomb", bombItemImages, 48, 48, 0, 240, 48, 0, 48, 48, RowByRow),
    Grid("item_1up", extraLifeItemImages, 96, 48, 0, 288, 96, 0, 0, 1),
    Single("title_back", titleBackImage, 300, 400, 0, 0),
    Grid("warn", warningRowImages, 300, 1, 0, 0, 1, 0, 119, 1),
    Single("warn", warningTextImage, 400, 16, 0, 120),
    Single("title_logo", titleLogoImage, 300, 144, 0, 0),
    Grid("item_hyoji", itemBannerImages, 120, 48, 0, 360, 120, 0, 144, 48, ColumnByColumn),
    Single("mode_select", modeSelectTitleImage, 300, 64, 0, 0),
    Grid("mode_font", modeNameImages, 200, 48, 0, 400, 200, 0, 144, 48, ColumnByColumn),
    Single("mode_waku", modeFrameImage, 300, 128, 0, 0),
    Grid("mode_font2", modeDescriptionImages, 300, 128, 0, 0, 1, 0, 384, 128),
    Single("atari", hitMarkerImage, 32, 32, 0, 0),
    Grid("emy0", emy0Images, 64, 64, 0, 320, 64, 0, 64, 64, RowByRow),
    Grid("emy1", emy1Images, 240, 120, 0, 0, 1, 0, 120, 120),
    Grid("emy2", emy2Images, 64, 64, 0, 320, 64, 0, 192, 64, RowByRow),
    Grid("emy3", emy3Images, 120, 120, 0, 120, 120, 0, 0, 1),
    Grid("emy4", emy4Images, 112, 80, 0, 0, 1, 0, 80, 80),
    Grid("emy5", emy5Images, 120, 112, 0, 120, 120, 0, 0, 1),
    Grid("mboss1", mboss1Images, 300, 176, 0, 300, 300, 0, 0, 1),
    Grid("mboss1", mboss1LeftPartImages, 102, 64, 0, 102, 102, 176, 176, 1),
    Grid("mboss1", mboss1RightPartImages, 102, 64, 204, 306, 102, 176, 176, 1),
    Grid("boss1", boss1Images, 320, 240, 0, 320, 320, 0, 240, 240, ColumnByColumn),
    Grid("emy6", emy6Images, 72, 72, 0, 360, 72, 0, 216, 72, RowByRow),
    Grid("emy7", emy7Images, 224, 176, 0, 0, 1, 0, 176, 176),
    Grid("emy8", emy8Images, 56, 56, 0, 56, 56, 0, 0, 1),
    Grid("mboss2", mboss2Images, 120, 120, 0, 120, 120, 0, 0, 1),
    Grid("emy9", emy9Images, 72, 72, 0, 360, 72, 0, 216, 72, RowByRow),
    Single("stage4_back", stage4BackImage, 300, 400, 0, 0),
    Single("stage3_back", stage3BackImage, 300, 400, 0, 0),
    Single("stage5_back", stage5BackImage, 300, 400, 0, 0),
    Grid("emy10", emy10Images, 120, 160, 0, 600, 120, 0, 160, 160, RowByRow),
    Grid("emy11", emy11Images, 240, 160, 0, 0, 1, 0, 160, 160),
    Grid("emy12", emy12Images, 96, 96, 0, 96, 96, 0, 0, 1),
    Grid("12345_font", stageNumberImages, 80, 112, 0, 320, 80, 0, 0, 1),
    Single("st_clear", stageClearImage, 300, 80, 0, 0),
    Single("cl_back", clearBackImage, 300, 400, 0, 0),
    Single("weapon_select", weaponSelectTitleImage, 300, 64, 0, 0),
    Single("weapon_t", traceWeaponImage, 120, 160, 0, 0),
    Grid("char", endingCharImages, 96, 96, 0, 96, 96, 0, 0, 1),
    Grid("char", endingCharPartImages, 32, 16, 0, 160, 32, 96, 96, 1),
    Single("char", endingCharLargeImage, 144, 320, 192, 0),
    Single("cursor", weaponCursorImage, 72, 72, 0, 0),
    Grid("emy13", emy13Images, 96, 96, 0, 96, 96, 0, 0, 1),
    Grid("emy14", emy14Images, 160, 80, 0, 0, 1, 0, 80, 80),
    Grid("emy15", emy15Images, 72, 72, 0, 360, 72, 0, 216, 72, RowByRow),
    Grid("emy16", emy16Images, 200, 192, 0, 200, 200, 0, 384, 192, ColumnByColumn),
    Grid("emy17", emy17Images, 240, 192, 0, 0, 1, 0, 192, 192),
    Grid("mboss3", mboss3Images, 320, 240, 0, 320, 320, 0, 240, 240, ColumnByColumn),
    Grid("emy18", emy18Images, 120, 120, 0, 0, 1, 0, 120, 120),
    Grid("boss3", boss3Images, 300, 176, 0, 300, 300, 0, 176, 176, ColumnByColumn),
    Grid("boss3_2", boss3Sheet2Images, 300, 160, 0, 1500, 300, 0, 1120, 160, RowByRow),
    Grid("emy19", emy19Images, 160, 160, 0, 0, 1, 0, 160, 160),
    Grid("emy20", emy20Images, 96, 120, 0, 384, 96, 0, 240, 120, RowByRow),
    Grid("boss4", boss4Images, 320, 240, 0, 320, 320, 0, 240, 240, RowByRow),
    Single("ranking_back", rankingBackImage, 300, 400, 0, 0),
    Grid("emy21", emy21Images, 240, 176, 0, 0, 1, 0, 176, 176),
    Grid("emy22", emy22Images, 80, 80, 0, 0, 1, 0, 160, 80),
    Grid("emy23", emy23Images, 240, 200, 0, 0, 1, 0, 200, 200),
    Grid("mboss5", mboss5Images, 360, 360, 0, 0, 1, 0, 360, 360),
    Grid("emy24", emy24Images, 48, 48, 0, 0, 1, 0, 48, 48),
    Grid("mboss5_2", mboss5Sheet2Images, 360, 360, 0, 0, 1, 0, 360, 360),
    Single("stage5_2_back", stage5Back2Image, 300, 400, 0, 0),
    Grid("emy25", emy25Images, 72, 72, 0, 360, 72, 0, 504, 72, RowByRow),
    Grid("emy26", emy26Images, 240, 160, 0, 0, 1, 0, 160, 160),
    Grid("emy27", emy27Images, 200, 160, 0, 0, 1, 0, 160, 160),
    Grid("emy28", emy28Images, 160, 120, 0, 0, 1, 0, 120, 120),
    Grid("mboss4", mboss4Images, 300, 300, 0, 0, 1, 0, 300, 300),
    Grid("mboss4_2", mboss4TallPartImages, 112, 96, 0, 112, 112, 144, 384, 240, ColumnByColumn),
    Grid("boss5", boss5Images, 360, 296, 0, 360, 360, 0, 0, 1),
    Grid("boss6", boss6ImagesA, 64, 80, 0, 192, 64, 0, 240, 240, RowByRow),
    Grid("boss6", boss6ImagesB, 64, 80, 0, 320, 64, 80, 320, 240, RowByRow),
    Grid("boss6", boss6ImagesC, 64, 80, 0, 192, 64, 160, 400, 240, RowByRow),
    Single("boss6", boss6ImageD, 64, 80, 320, 160),
    Grid("boss6", boss6CoreImages, 48, 80, 0, 144, 48, 480, 480, 1),
    Grid("boss6_2", boss6StripImagesA, 1, 96, 0, 99, 1, 0, 0, 1),
    Grid("boss6_2", boss6StripImagesB, 1, 96, 100, 199, 1, 0, 0, 1),
    Grid("boss5_2", boss5Sheet2Images, 360, 296, 0, 360, 360, 0, 0, 1),
    Single("stage5_3_back", stage5Back3Image, 500, 500, 0, 0),
    Grid("boss7", boss7ImagesA, 64, 80, 0, 192, 64, 0, 240, 240, RowByRow),
    Grid("boss7", boss7ImagesB, 64, 80, 0, 192, 64, 80, 80, 1),
    Grid("boss7", boss7ImagesC, 64, 80, 0, 192, 64, 160, 400, 240, RowByRow),
    Single("boss7", boss7ImageD, 64, 80, 256, 0),
    Grid("boss7_2", boss7StripImagesA, 1, 128, 0, 119, 1, 0, 0, 1),
    Grid("boss7_2", boss7StripImagesB, 1, 128, 120, 239, 1, 0, 0, 1),
    Grid("explo2", explo2Images, 96, 96, 0, 480, 96, 0, 96, 96, RowByRow),
    Grid("boss6_3", boss6Sheet3Images, 96, 48, 0, 672, 96, 0, 144, 48, RowByRow),
    Grid("boss7_3", boss7Sheet3Images, 84, 40, 0, 588, 84, 0, 120, 40, RowByRow),
    Single("weapon_f", formationWeaponImage, 120, 160, 0, 0),
    Single("char2", stageSelectCharImage, 80, 120, 0, 0),
};

// Cut from the sheet of the configured colour; each names the first colour's
// sheet, and every colour's sheet is checked below to hold them.
constexpr GridCut kPlayerCuts[] = {
    Grid("mychar", playerImages, 48, 56, 0, 576, 48, 0, 168, 56, RowByRow),
    Single("mychar", playerRespawnImage, 48, 56, 0, 224),
    Grid("mychar", playerBombPoseImages, 48, 56, 48, 192, 48, 224, 224, 1),
};

// These are named against "eb" only for the bounds checks and the table sizes. ShowColor applies
// the same coordinates to whichever bullet sheet the chosen colour selects.
constexpr GridCut kBulletCuts[] = {
    Grid("eb", bulletKind0Images, 20, 20, 80, 140, 20, 16, 16, 1),
    Grid("eb", bulletKind1Images, 20, 20, 0, 60, 20, 16, 16, 1),
    Grid("eb", bulletKind2Images, 20, 20, 0, 140, 20, 36, 36, 1),
    Grid("eb", bulletKind3Images, 20, 20, 0, 140, 20, 56, 56, 1),
    Grid("eb", bulletKind4Images, 24, 24, 0, 72, 24, 76, 76, 1),
    Grid("eb", bulletKind5Images, 24, 24, 0, 72, 24, 100, 100, 1),
    Grid("eb", bulletKind6Images, 24, 24, 0, 72, 24, 124, 124, 1),
    Grid("eb", bulletKind7Images, 16, 16, 0, 112, 16, 0, 0, 1),
    Grid("eb", bulletKind8Images, 24, 24, 0, 72, 24, 148, 148, 1),
    Grid("eb", bulletKind9Images, 24, 24, 96, 264, 24, 148, 148, 1),
    Grid("eb", bulletKind10Images, 24, 24, 0, 168, 24, 172, 172, 1),
};

// Every cut lies inside its sheet: a sheet made smaller than its cuts, or a
// cut moved off its sheet, does not compile.
constexpr bool CellInside(int x, int y, int width, int height, const PictureSheet& sheet) {
    // The right and bottom edges are exclusive, so a cell ending exactly at the sheet's width or
    // height fits. For example, x 252 with width 48 fits a 300-wide sheet. Zero or negative sizes
    // are rejected.
    return x >= 0 && y >= 0 && width > 0 && height > 0 && x + width <= sheet.width && y + height <= sheet.height;
}

constexpr bool GridInside(const GridCut& cut, const PictureSheet& sheet) {
    // The span is rounded down to whole steps so lastX is the last cell actually cut, not x1.
    // Example: 0..588 by 84 gives 588 / 84 = 7 steps, so lastX is 588. All cells share one size on
    // a regular grid, so if the first and last lie inside, every cell between does too.
    int lastX = cut.x0 + (cut.x1 - cut.x0) / cut.xStep * cut.xStep;
    int lastY = cut.y0 + (cut.y1 - cut.y0) / cut.yStep * cut.yStep;
    return CellInside(cut.x0, cut.y0, cut.width, cut.height, sheet) &&
           CellInside(lastX, lastY, cut.width, cut.height, sheet);
}

// Each cut is checked against the sheet of its own file.
template <std::size_t N>
constexpr bool GridsInside(const GridCut (&cuts)[N]) {
    for (const GridCut& cut : cuts)
        if (!GridInside(cut, *cut.file.sheet)) return false;
    return true;
}

// The colour tables are cut from whichever sheet the colour chooses.
template <std::size_t N>
constexpr bool GridsInsideSheet(const GridCut (&cuts)[N], const PictureSheet& sheet) {
    // The sheet is passed in rather than taken from the cut, so one set of cuts can be tested
    // against several same-layout sheets.
    for (const GridCut& cut : cuts)
        if (!GridInside(cut, sheet)) return false;
    return true;
}

// Listed cells follow no grid, so each one is checked on its own.
constexpr bool ListsInside() {
    for (const ListCut& cut : kListCuts)
        for (int i = 0; i < cut.count; ++i) {
            const Cell& c = cut.cells[i];
            if (!CellInside(c.x, c.y, c.width, c.height, *cut.file.sheet)) return false;
        }
    return true;
}

// LoadImages indexes these arrays directly by colour value, so their order follows the colour
// constants from the first colour to the last.
constexpr PictureName kPlayerSheetFiles[] = {"mychar", "mychar2", "mychar3", "mychar4", "mychar5"};  // by PlayerColor
constexpr PictureName kBulletSheetFiles[] = {"eb", "eb2", "eb3", "eb4"};                           // by BulletColor

// Any colour may be chosen while running, so every colour's sheet must hold all of that colour
// group's cuts, not only the sheet named in the tables.
constexpr bool ColorSheetsHoldTheirCuts() {
    for (PictureName file : kPlayerSheetFiles)
        if (!GridsInsideSheet(kPlayerCuts, *file.sheet)) return false;
    for (PictureName file : kBulletSheetFiles)
        if (!GridsInsideSheet(kBulletCuts, *file.sheet)) return false;
    return true;
}

// These checks run at compile time over the constexpr tables. A sheet size shrunk in the sheet
// list, or a coordinate pushed past an edge, stops the build.
static_assert(GridsInside(kGridCuts), "a cut reaches past the edge of its sheet");
static_assert(ListsInside(), "a listed cell reaches past the edge of its sheet");
static_assert(ColorSheetsHoldTheirCuts(), "a colour's sheet is smaller than the frames cut from it");
// The glyphs: four rows of 12 x 16 cells, the second the longest (ten digits and six signs).
static_assert(CellInside(120 + 12 * 5, 48, 12, 16, *PictureName("font").sheet), "the font sheet is smaller than its glyphs");

// Walks rows in the outer loop and columns in the inner one. The table index alone follows the
// order. Example, ColumnByColumn: itemBannerImages has 4 columns and 4 rows, so the cell at column
// 1, row 2 goes to 1 * 4 + 2 = 6. The return value is always 0.
int CutGrid(const GridCut& cut, int32_t source) {
    int columns = (cut.x1 - cut.x0) / cut.xStep + 1;
    int rows = (cut.y1 - cut.y0) / cut.yStep + 1;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            int index = cut.order == RowByRow ? row * columns + column : column * rows + row;
            cut.table[index] = CutSubImage(cut.x0 + column * cut.xStep, cut.y0 + row * cut.yStep, cut.width,
                                           cut.height, source);
        }
    return 0;
}

// Font rows: letters on the first, digits and six signs on the second, the
// HUD digits and the ranking digits below.
int CutGlyphs(int32_t font) {
    // The glyph tables are indexed by character code, so text can be drawn by looking up each
    // character directly. Letters occupy the first row, 26 cells of 12 pixels.
    for (int k = 0; k < 26; ++k) textGlyphs['A' + k] = CutSubImage(12 * k, 0, 12, 16, font);
    for (int k = 0; k < 10; ++k) textGlyphs['0' + k] = CutSubImage(12 * k, 16, 12, 16, font);
    constexpr char kSigns[] = {'!', '\'', '*', '.', '/', '?'};
    // The six signs continue the second row after the ten digits. They start at x 120, which is
    // where digit ten would begin.
    for (int k = 0; k < 6; ++k) textGlyphs[static_cast<int>(kSigns[k])] = CutSubImage(120 + 12 * k, 16, 12, 16, font);
    // The HUD digits and the ranking digits use separate rows and separate tables, but are keyed
    // by the same '0'..'9' codes.
    for (int k = 0; k < 10; ++k) digitGlyphs['0' + k] = CutSubImage(12 * k, 32, 12, 16, font);
    for (int k = 0; k < 10; ++k) rankingDigitGlyphs['0' + k] = CutSubImage(12 * k, 48, 12, 16, font);
    return 0;
}

// Handles of every colour's cuts, made the first time a colour is chosen.
constexpr int kPlayerFrameCount = 52 + 1 + 4;
// The terms follow kBulletCuts in order: kind0 spans 80..140 by 20, giving 4 cells, and kind9
// spans 96..264 by 24, giving 8 cells, and so on. The sum is 64. The static_assert below keeps it
// equal to the tables.
constexpr int kBulletFrameCount = 4 + 4 + 8 + 8 + 4 + 4 + 4 + 8 + 4 + 8 + 8;
// One row per colour. Each row holds that colour's handles flat, in the order of kPlayerCuts or
// kBulletCuts.
int32_t playerFrameCache[5][kPlayerFrameCount];
int32_t bulletFrameCache[4][kBulletFrameCount];
// Nonzero once a colour has been cut since the last LoadImages. LoadImages clears these flags
// before cutting anything from them again.
int playerColorCut[5];
int bulletColorCut[4];

// The number of handles a grid fills, the same count Grid checked against its table.
constexpr int TableSize(const GridCut& cut) { return CellCount(cut.x0, cut.x1, cut.xStep, cut.y0, cut.y1, cut.yStep); }

template <std::size_t N>
constexpr int FrameCount(const GridCut (&cuts)[N]) {
    int n = 0;
    for (const GridCut& cut : cuts) n += TableSize(cut);
    return n;
}
// Keeps the cache width equal to the handles ShowColor copies. Otherwise the memcpy loops would
// run past a cache row or leave part of it unused.
static_assert(FrameCount(kPlayerCuts) == kPlayerFrameCount);
static_assert(FrameCount(kBulletCuts) == kBulletFrameCount);

// The glyphs of the three font tables: letters, digits and six signs, the HUD
// digits, the ranking digits.
constexpr int kGlyphCount = 26 + 10 + 6 + 10 + 10;

// Counts the CutSubImage calls LoadImages makes for grids, glyphs and listed cells. The colour
// frames cut at the end of LoadImages are not included.
constexpr int StartCutCount() {
    int n = FrameCount(kGridCuts) + kGlyphCount;
    for (const ListCut& cut : kListCuts) n += cut.count;
    return n;
}

// Cuts a colour's tables once, then copies its handles into the live tables.
template <std::size_t N>
void ShowColor(const GridCut (&cuts)[N], int32_t* cache, int* cutAlready, int32_t sheet) {
    // First call for a colour: cut straight into the live tables, then copy those handles into the
    // colour's cache row. The cuts are walked in the same order here as when copying back.
    if (!*cutAlready) {
        for (const GridCut& cut : cuts) CutGrid(cut, sheet);
        int32_t* out = cache;
        for (const GridCut& cut : cuts) {
            std::memcpy(out, cut.table, sizeof(int32_t) * TableSize(cut));
            out += TableSize(cut);
        }
        *cutAlready = 1;
        return;
    }
    // Later calls make no new cuts. They copy the cached handles back, walking the cuts in the
    // same order as when they were stored. The live tables are shared by every colour, so this
    // overwrites whatever colour was shown before.
    const int32_t* in = cache;
    for (const GridCut& cut : cuts) {
        std::memcpy(cut.table, in, sizeof(int32_t) * TableSize(cut));
        in += TableSize(cut);
    }
}

}  // namespace

// Lets callers outside this file know how many cuts the start performs.
int CountStartCuts() { return StartCutCount(); }

// Any value outside PlayerColorBlue..PlayerColorGold is treated as PlayerColorBlue. It reads
// playerSheets, so it needs LoadImages to have run first. It always returns 0.
int CutPlayerFrames(int32_t color) {
    int c = color >= PlayerColorBlue && color <= PlayerColorGold ? color : PlayerColorBlue;
    ShowColor(kPlayerCuts, playerFrameCache[c], &playerColorCut[c], playerSheets[c]);
    return 0;
}

// Same scheme as CutPlayerFrames: an out-of-range colour falls back to BulletColorPink, and the
// handles come from bulletSheets.
int CutEnemyBulletFrames(int32_t color) {
    int c = color >= BulletColorPink && color <= BulletColorRed ? color : BulletColorPink;
    ShowColor(kBulletCuts, bulletFrameCache[c], &bulletColorCut[c], bulletSheets[c]);
    return 0;
}

// Builds the same "png/<name>.g" path LoadImages uses for each sheet. It returns 1 at the first
// file for which CanLoadImageFile gives exactly 1, and 0 when none does. A name too long for 64
// bytes is truncated by snprintf.
int HasLoadablePicture() {
    for (int i = 0; i < kPictureCount; ++i) {
        char path[64];
        std::snprintf(path, sizeof path, "png/%s.g", kPictureSheets[i].name);
        if (CanLoadImageFile(path) == 1) return 1;
    }
    return 0;
}

// The order matters. Every file is loaded before any cut, because cuts need the whole-picture
// handles. The colour sheets are recorded before the colour frames are cut from them.
int LoadImages() {
    for (int i = 0; i < kPictureCount; ++i) {
        char path[64];
        std::snprintf(path, sizeof path, "png/%s.g", kPictureSheets[i].name);
        pictureImages[i] = LoadImageFile(path);
        LeaveOnEscape();
    }
    // Smoothing is set on the whole-picture handles of kSmoothedPictures only, after all files are
    // loaded.
    for (PictureName name : kSmoothedPictures) SetImageSmoothing(PictureOf(name), 1);
    wallImage = PictureOf("wall0");
    gameOverImage = PictureOf("game_over");
    // Stores every colour's sheet, not only the configured one, so a later colour change can cut
    // from it without loading again.
    for (int c = PlayerColorBlue; c <= PlayerColorGold; ++c) playerSheets[c] = PictureOf(kPlayerSheetFiles[c]);
    for (int c = BulletColorPink; c <= BulletColorRed; ++c) bulletSheets[c] = PictureOf(kBulletSheetFiles[c]);

    // Listed cuts come before grid cuts, but the two sets fill disjoint tables, so their order
    // does not change any result.
    for (const ListCut& cut : kListCuts) {
        int32_t source = PictureOf(cut.file);
        for (int i = 0; i < cut.count; ++i) {
            const Cell& cell = cut.cells[i];
            cut.table[i] = CutSubImage(cell.x, cell.y, cell.width, cell.height, source);
        }
    }
    for (const GridCut& cut : kGridCuts) CutGrid(cut, PictureOf(cut.file));
    CutGlyphs(PictureOf("font"));

    // A new start has new handles: every colour is cut afresh.
    std::memset(playerColorCut, 0, sizeof playerColorCut);
    // The cached handles came from the previous load, so every colour is marked uncut and the next
    // choice of a colour cuts it again.
    std::memset(bulletColorCut, 0, sizeof bulletColorCut);
    // The configured colours are cut now so the live tables hold handles as soon as loading ends.
    // Other colours are cut the first time CutPlayerFrames or CutEnemyBulletFrames is called with
    // them.
    CutPlayerFrames(gameConfig.playerColor);
    CutEnemyBulletFrames(gameConfig.bulletColor);
    return 0;
}
