// LoadImages: which file and which rectangle each table entry shows, for
// tables of every kind (single cells, rows, columns, row-by-row and
// column-by-column grids, listed cells), the colour tables, and missing files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/config.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "runtime/assets.h"
#include "runtime/image_tables.h"
#include "runtime/picture_sheets.h"
#include "support/fixture_files.h"
#include "support/platform_fixture.h"

namespace {

// A cut's place and size in its file. In EntryCase, a width of 0 stands for a whole picture, and
// the expected size is then taken from OwnSheetSize.
struct Rect {
    int x, y, width, height;
};

// The size the game's picture table gives the file of that name.
Rect OwnSheetSize(const char* name) {
    // A negative index gives an all-zero Rect, so an entry for a name missing from kPictureSheets
    // is expected to be 0 by 0.
    int i = FindPictureSheet(name);
    return i < 0 ? Rect{} : Rect{0, 0, kPictureSheets[i].width, kPictureSheets[i].height};
}

// Whole pictures, cuts at start, and the first colour of ship and bullets.
const int kHandlesAtStart = kPictureSheetCount + CountStartCuts() + 57 + 64;

// Load runs its steps in a set order: the library starts first, then the picture files are put in
// place, and only then does LoadImages read them. Tests that want missing or broken files do these
// steps by hand instead.
class ImageTablesTest : public PlatformTest {
protected:
    // Every picture file is a plain sheet of the size of the game's own, so
    // every cut of the tables fits and all of them together cost what the
    // game's pictures do. They are links to sheets made once for all the
    // tests, one of each size, which null drawing then checks only once.
    void MakeAllPictures() {
        // This is made on the first call and kept for the whole process, so every test in the run
        // links to the same folder of sheets.
        static const SharedSheets sheets;
        std::filesystem::create_directory("png");
        for (const PictureSheet& file : kPictureSheets) {
            const std::string sheet =
                sheets.folder + "/" + std::to_string(file.width) + "x" + std::to_string(file.height) + ".bmp";
            // A sheet is written only for a size that has not been seen yet. Files of equal size
            // share one target, so each size is made, and checked by null drawing, once.
            if (!FileExists(sheet)) {
                ASSERT_TRUE(WriteTextFile(sheet, EncodeSolidRleBmp(file.width, file.height, 0x336699)));
            }
            // The link takes the name LoadImages opens, png/<name>.g, which GetImageInfo later
            // reports as info.file.
            std::filesystem::create_symlink(sheet, std::string("png/") + file.name + ".g");
        }
    }

    struct SharedSheets {
        SharedSheets() {
            // mkdtemp fills in the Xs of pattern in place. If it fails, the sheets go straight
            // into /tmp, and the destructor then never removes that folder.
            char pattern[] = "/tmp/tarn-sheets-XXXXXX";
            folder = mkdtemp(pattern) ? pattern : "/tmp";
        }
        ~SharedSheets() {
            // Only by the test process: a copy of it that a later test forks
            // and that ends through exit() must leave the sheets in place.
            std::error_code ignored;
            // maker is the pid at construction. A forked copy has another pid, so its exit()
            // leaves the shared sheets for the tests that follow.
            if (folder != "/tmp" && getpid() == maker) std::filesystem::remove_all(folder, ignored);
        }
        std::string folder;
        pid_t maker = getpid();
    };

    // StartLibrary is asserted, so a failed start ends the test before any file is made or loaded.
    void Load() {
        ASSERT_TRUE(StartLibrary(1));
        MakeAllPictures();
        LoadImages();
    }
};

// entry points at the game's handle variable rather than holding its value, because LoadImages
// fills that variable only after the case list is built.
struct EntryCase {
    const char* name;
    const int32_t* entry;
    const char* file;
    Rect rect;
};

class TableEntryTest : public ImageTablesTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(TableEntryTest, ShowsItsCellOfItsFile) {
    const EntryCase& c = GetParam();
    Load();
    ImageInfo info;
    // A nonzero result means the handle is unknown, and info is not read after it.
    ASSERT_EQ(GetImageInfo(*c.entry, &info), 0) << "handle " << *c.entry;
    EXPECT_EQ(info.file, std::string("png/") + c.file + ".g");
    EXPECT_EQ(info.x, c.rect.x);
    EXPECT_EQ(info.y, c.rect.y);
    // A whole picture (width 0) is its sheet as the game's own is.
    const Rect expected = c.rect.width > 0 ? c.rect : OwnSheetSize(c.file);
    EXPECT_EQ(info.width, expected.width);
    EXPECT_EQ(info.height, expected.height);
}

// The cut rectangles show how each table is laid out. Boss3Sheet2Last is index 47 at x 1500, y
// 1120 with 300 by 160 cells. That is column 5 of row 7, and row by row 7*6+5 = 47, so the sheet
// has six columns. Boss1's cells run column by column with two rows, so index 2 starts the second
// column at x 320. PlayerLast is index 51 at 576, 168, with 48 by 56 cells, which gives 3*13+12 =
// 51 across thirteen columns.
INSTANTIATE_TEST_SUITE_P(
    Tables, TableEntryTest,
    ::testing::Values(
        // Whole pictures.
        EntryCase{"Wall", &wallImage, "wall0", {0, 0, 0, 0}},
        EntryCase{"GameOver", &gameOverImage, "game_over", {0, 0, 0, 0}},
        EntryCase{"PlayerSheetGold", &playerSheets[PlayerColorGold], "mychar5", {0, 0, 0, 0}},
        EntryCase{"BulletSheetViolet", &bulletSheets[BulletColorViolet], "eb2", {0, 0, 0, 0}},
        EntryCase{"BulletSheetRed", &bulletSheets[BulletColorRed], "eb4", {0, 0, 0, 0}},
        // Single cells.
        EntryCase{"Stage1Back", &stage1BackImage, "stage1_back", {0, 0, 300, 400}},
        EntryCase{"BombIcon", &bombIconImage, "etc", {32, 16, 24, 24}},
        EntryCase{"ListCursor", &listCursorImage, "etc", {0, 224, 300, 24}},
        EntryCase{"WarningText", &warningTextImage, "warn", {0, 120, 400, 16}},
        EntryCase{"EndingCharLarge", &endingCharLargeImage, "char", {192, 0, 144, 320}},
        EntryCase{"Boss7D", &boss7ImageD, "boss7", {256, 0, 64, 80}},
        EntryCase{"Stage5Back3", &stage5Back3Image, "stage5_3_back", {0, 0, 500, 500}},
        EntryCase{"StageSelectChar", &stageSelectCharImage, "char2", {0, 0, 80, 120}},
        // One row of cells.
        EntryCase{"ShieldLast", &shieldImages[8], "shield", {960, 0, 120, 120}},
        EntryCase{"GaugeFillLast", &bossGaugeFillImages[15], "etc", {31, 16, 1, 16}},
        EntryCase{"SpareGaugeCap", &spareGaugeCapImages[1], "etc", {72, 16, 8, 16}},
        EntryCase{"Boss6StripBFirst", &boss6StripImagesB[0], "boss6_2", {100, 0, 1, 96}},
        EntryCase{"Boss7StripBLast", &boss7StripImagesB[119], "boss7_2", {239, 0, 1, 128}},
        EntryCase{"Boss7Orb", &boss7OrbImages[3], "effect", {92, 72, 20, 20}},
        EntryCase{"Mboss1RightPart", &mboss1RightPartImages[1], "mboss1", {306, 176, 102, 64}},
        // One column of cells.
        EntryCase{"WarningRowLast", &warningRowImages[119], "warn", {0, 119, 300, 1}},
        EntryCase{"Emy22Last", &emy22Images[2], "emy22", {0, 160, 80, 80}},
        EntryCase{"ModeDescription", &modeDescriptionImages[3], "mode_font2", {0, 384, 300, 128}},
        // Row by row.
        EntryCase{"Emy2SecondRow", &emy2Images[7], "emy2", {64, 64, 64, 64}},
        EntryCase{"Boss3Sheet2SecondRow", &boss3Sheet2Images[6], "boss3_2", {0, 160, 300, 160}},
        EntryCase{"Boss3Sheet2Last", &boss3Sheet2Images[47], "boss3_2", {1500, 1120, 300, 160}},
        EntryCase{"HitFlash", &hitFlashImages[7], "effect", {112, 64, 24, 24}},
        EntryCase{"BulletVanish", &bulletVanishImages[2][3], "eb_effect", {96, 64, 32, 32}},
        EntryCase{"Emy20Last", &emy20Images[14], "emy20", {384, 240, 96, 120}},
        EntryCase{"Boss4", &boss4Images[1], "boss4", {320, 0, 320, 240}},
        EntryCase{"Boss6B", &boss6ImagesB[6], "boss6", {0, 320, 64, 80}},
        EntryCase{"Boss7Sheet3", &boss7Sheet3Images[9], "boss7_3", {84, 40, 84, 40}},
        // Column by column.
        EntryCase{"ItemBanner", &itemBannerImages[5], "item_hyoji", {120, 48, 120, 48}},
        EntryCase{"ModeName", &modeNameImages[4], "mode_font", {200, 0, 200, 48}},
        EntryCase{"Boss1Second", &boss1Images[1], "boss1", {0, 240, 320, 240}},
        EntryCase{"Boss1Third", &boss1Images[2], "boss1", {320, 0, 320, 240}},
        EntryCase{"Emy16", &emy16Images[3], "emy16", {200, 0, 200, 192}},
        EntryCase{"Mboss3", &mboss3Images[1], "mboss3", {0, 240, 320, 240}},
        EntryCase{"Mboss4TallSecond", &mboss4TallPartImages[1], "mboss4_2", {0, 384, 112, 96}},
        EntryCase{"Mboss4TallThird", &mboss4TallPartImages[2], "mboss4_2", {112, 144, 112, 96}},
        // Cells listed one by one, ping-pong sequences included.
        EntryCase{"Boss2PingPong", &boss2Images[3], "boss2", {0, 200, 360, 200}},
        EntryCase{"Boss2Sixth", &boss2Images[5], "boss2", {0, 600, 360, 200}},
        EntryCase{"Boss2Last", &boss2Images[15], "boss2", {360, 600, 360, 200}},
        EntryCase{"Emy29", &emy29Images[12], "emy29", {180, 0, 180, 100}},
        EntryCase{"Mboss4Part", &mboss4PartImages[5], "mboss4_2", {0, 312, 112, 72}},
        EntryCase{"TraceShotLast", &traceShotImages[3], "mybullet", {100, 56, 24, 64}},
        EntryCase{"FormationShot", &formationShotImages[2], "mybullet", {40, 0, 28, 28}},
        EntryCase{"OptionShot", &optionShotImages[1], "mybullet", {12, 24, 16, 24}},
        EntryCase{"Missile", &missileImages[3], "mybullet", {176, 32, 24, 24}},
        // The colour tables, cut from BLUE and PINK by default.
        EntryCase{"PlayerSecondRow", &playerImages[14], "mychar", {48, 56, 48, 56}},
        EntryCase{"PlayerLast", &playerImages[51], "mychar", {576, 168, 48, 56}},
        EntryCase{"PlayerRespawn", &playerRespawnImage, "mychar", {0, 224, 48, 56}},
        EntryCase{"PlayerBombPose", &playerBombPoseImages[3], "mychar", {192, 224, 48, 56}},
        EntryCase{"BulletKind0", &bulletKind0Images[0], "eb", {80, 16, 20, 20}},
        EntryCase{"BulletKind7", &bulletKind7Images[1], "eb", {16, 0, 16, 16}},
        EntryCase{"BulletKind9Last", &bulletKind9Images[7], "eb", {264, 148, 24, 24}},
        EntryCase{"BulletKind10Last", &bulletKind10Images[7], "eb", {168, 172, 24, 24}}),
    [](const auto& info) { return std::string(info.param.name); });

// kHandlesAtStart counts one handle per sheet, the start cuts, and the 57 player and 64 bullet
// frames of the configured colours. Any handle more would mean a cut made twice.
TEST_F(ImageTablesTest, MakesEveryCutOnce) {
    Load();
    EXPECT_EQ(CountImageHandles(), kHandlesAtStart);
    // These entries stay at their zero-initialised value, not -1, because LoadImages never writes
    // them.
    EXPECT_EQ(bulletKind11Images[0], 0);  // never filled
    EXPECT_EQ(bulletKind12Images[7], 0);
}

// The colour tables are cut from the sheet of the configured colour, not the default one: orange
// players read mychar3 and blue bullets read eb3.
TEST_F(ImageTablesTest, ConfiguredColoursAreCutAtStart) {
    gameConfig.playerColor = PlayerColorOrange;
    gameConfig.bulletColor = BulletColorBlue;
    Load();
    ImageInfo info;
    ASSERT_EQ(GetImageInfo(playerImages[0], &info), 0);
    EXPECT_EQ(info.file, "png/mychar3.g");
    ASSERT_EQ(GetImageInfo(bulletKind5Images[2], &info), 0);
    EXPECT_EQ(info.file, "png/eb3.g");
    EXPECT_EQ(info.x, 48);
    EXPECT_EQ(info.y, 100);
}

struct ColourCase {
    const char* name;
    bool player;
    int color;
    const char* file;
};

class ColourCutTest : public ImageTablesTest, public ::testing::WithParamInterface<ColourCase> {};

// Colours outside the named ones, such as 7, 4 or -1, fall back to the default sheets, mychar and
// eb.
TEST_P(ColourCutTest, CutsFromTheColoursSheet) {
    const ColourCase& c = GetParam();
    Load();
    if (c.player) CutPlayerFrames(c.color);
    else CutEnemyBulletFrames(c.color);
    ImageInfo info;
    ASSERT_EQ(GetImageInfo(c.player ? playerBombPoseImages[0] : bulletKind3Images[7], &info), 0);
    EXPECT_EQ(info.file, std::string("png/") + c.file + ".g");
    // The place in the sheet does not depend on the colour; only the file changes.
    EXPECT_EQ(info.x, c.player ? 48 : 140);
    EXPECT_EQ(info.y, c.player ? 224 : 56);
}

INSTANTIATE_TEST_SUITE_P(Colours, ColourCutTest,
                         ::testing::Values(ColourCase{"PlayerRed", true, PlayerColorRed, "mychar2"},
                                           ColourCase{"PlayerBlack", true, PlayerColorBlack, "mychar4"},
                                           ColourCase{"PlayerGold", true, PlayerColorGold, "mychar5"},
                                           ColourCase{"PlayerSeven", true, 7, "mychar"},
                                           ColourCase{"PlayerMinusOne", true, -1, "mychar"},
                                           ColourCase{"BulletViolet", false, BulletColorViolet, "eb2"},
                                           ColourCase{"BulletRed", false, BulletColorRed, "eb4"},
                                           ColourCase{"BulletFour", false, 4, "eb"},
                                           ColourCase{"BulletMinusOne", false, -1, "eb"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A playback recorded with RED bullets by a player whose own setting is PINK.
TEST_F(ImageTablesTest, PlaybackColoursComeAndGoWithoutNewHandles) {
    Load();
    // This keeps the PINK handle so the test can check, after RED, that going back reuses it
    // rather than making a new one.
    int32_t pink = bulletKind2Images[4];
    CutEnemyBulletFrames(BulletColorRed);
    ImageInfo info;
    ASSERT_EQ(GetImageInfo(bulletKind2Images[4], &info), 0);
    EXPECT_EQ(info.file, "png/eb4.g");
    int afterRed = CountImageHandles();
    // The first switch to RED adds exactly one bullet set, 64 handles.
    EXPECT_EQ(afterRed, kHandlesAtStart + 64);
    CutEnemyBulletFrames(BulletColorPink);
    EXPECT_EQ(bulletKind2Images[4], pink);
    ASSERT_EQ(GetImageInfo(bulletKind2Images[4], &info), 0);
    EXPECT_EQ(info.file, "png/eb.g");
    // However often the colours change, each is cut once.
    for (int round = 0; round < 50; ++round) {
        for (int color = -1; color <= 5; ++color) {
            CutPlayerFrames(color);
            CutEnemyBulletFrames(color);
        }
    }
    // Cuts of a colour are kept and reused. Only colours not cut before add handles: 57 for each
    // player colour and 64 for each bullet colour. After 50 rounds over -1..5, four new player
    // colours and three new bullet colours make 4*57+3*64 = 420 handles more.
    EXPECT_EQ(CountImageHandles(), kHandlesAtStart + 4 * 57 + 3 * 64);
}

// The png folder is never made here, so every file LoadImages asks for is missing.
TEST_F(ImageTablesTest, MissingFilesLeaveEveryTableMinusOne) {
    ASSERT_TRUE(StartLibrary(1));
    LoadImages();
    // A missing file adds no handle at all, neither for its sheet nor for its cuts.
    EXPECT_EQ(CountImageHandles(), 0);
    for (int32_t handle : {wallImage, gameOverImage, playerSheets[0], bulletSheets[3], playerImages[0],
                           playerRespawnImage, bulletKind0Images[0], bulletKind10Images[7], textGlyphs['A'],
                           textGlyphs['?'], digitGlyphs['0'], rankingDigitGlyphs['9'], emy25Images[47],
                           bulletVanishImages[3][7], boss7StripImagesA[0], boss2Images[15], stage5Back3Image})
        EXPECT_EQ(handle, -1);
    // Characters the fonts have no cell for keep 0, which sets them apart from the -1 of a glyph
    // whose file failed.
    EXPECT_EQ(textGlyphs[' '], 0);
    EXPECT_EQ(digitGlyphs['A'], 0);
    // Drawing them draws nothing.
    platformSeams.recordDraws = 1;
    DrawWall();
    DrawBitmapText("SCORE 100", 0, 0, 255, 1, BitmapFontText);
    // With every handle at -1, each draw call is still recorded but draws nothing.
    for (const DrawCall& call : platformSeams.draws) EXPECT_EQ(call.drawn, 0);
}

// A start that fails half its files still cuts the rest.
TEST_F(ImageTablesTest, OneBrokenFileLosesOnlyItsOwnTables) {
    ASSERT_TRUE(StartLibrary(1));
    MakeAllPictures();
    // The link is removed first so the write makes a real file, instead of writing through the
    // link into the shared sheet.
    std::filesystem::remove("png/emy0.g");
    ASSERT_TRUE(WriteTextFile("png/emy0.g", "broken"));
    LoadImages();
    EXPECT_EQ(emy0Images[0], -1);
    EXPECT_EQ(emy0Images[11], -1);
    EXPECT_GT(emy1Images[0], 0);
    // The broken emy0 costs one sheet handle and its 12 cuts, 13 in all; every other table is cut
    // as usual.
    EXPECT_EQ(CountImageHandles(), kHandlesAtStart - 1 - 12);
}

#ifdef TARN_GAME_DIR
// The generator's sheets are large enough for every cut of every table.
TEST_F(ImageTablesTest, GeneratedGameDataFillsEveryTable) {
    // This uses the generated data itself rather than plain sheets, so the check covers the real
    // sizes of the files.
    std::string pictures = std::string(TARN_GAME_DIR) + "/png";
    // The test is skipped, not failed, when the generator has not yet written the pictures.
    if (!std::filesystem::exists(pictures + "/wall0.g")) GTEST_SKIP() << "the game data is not made yet";
    ASSERT_TRUE(StartLibrary(1));
    // The whole folder is linked at once, so LoadImages reads exactly the generated files under
    // the names it expects.
    std::filesystem::create_directory_symlink(pictures, "png");
    LoadImages();
    EXPECT_EQ(CountImageHandles(), kHandlesAtStart);
    ImageInfo wall;
    ASSERT_EQ(GetImageInfo(wallImage, &wall), 0);
    // The wall is a whole picture, so its size is the size of the generated wall0 file.
    EXPECT_EQ(wall.width, 640);
    EXPECT_EQ(wall.height, 480);
}
#endif

}  // namespace
