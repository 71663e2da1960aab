// config.dat: defaults, partial and broken files, and saves that fail.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "frontend/config.h"
#include "support/child_process.h"
#include "support/disk_faults.h"
#include "support/headless_game.h"

namespace {

class ConfigTest : public WorkFolderTest {};

TEST_F(ConfigTest, MissingFileGivesDefaultsAndWritesThe25ByteFile) {
    LoadConfig();
    EXPECT_EQ(ReadTextFile("config.dat"), "16 32 64 128 1 100 1 0 0 ");
    EXPECT_EQ(ReadTextFile("config.dat").size(), 25u);
    EXPECT_EQ(gameConfig.shotButton, 16);
    EXPECT_EQ(gameConfig.bulletColor, 0);
    EXPECT_EQ(NamesEndingWith(".", ".tmp"), "");
}

struct ConfigCase {
    const char* name;
    const char* contents;
    GameConfig expected;
};

class ConfigFileTest : public WorkFolderTest, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(ConfigFileTest, ReadsValueByValue) {
    const ConfigCase& c = GetParam();
    ASSERT_TRUE(WriteTextFile("config.dat", c.contents));
    LoadConfig();
    const GameConfig& e = c.expected;
    EXPECT_EQ(gameConfig.shotButton, e.shotButton);
    EXPECT_EQ(gameConfig.bombButton, e.bombButton);
    EXPECT_EQ(gameConfig.fullAutoButton, e.fullAutoButton);
    EXPECT_EQ(gameConfig.pauseButton, e.pauseButton);
    EXPECT_EQ(gameConfig.autoGuard, e.autoGuard);
    EXPECT_EQ(gameConfig.seVolume, e.seVolume);
    EXPECT_EQ(gameConfig.bgmEnabled, e.bgmEnabled);
    EXPECT_EQ(gameConfig.playerColor, e.playerColor);
    EXPECT_EQ(gameConfig.bulletColor, e.bulletColor);
    EXPECT_EQ(ReadTextFile("config.dat"), c.contents);  // reading never rewrites an existing file
}

INSTANTIATE_TEST_SUITE_P(
    Files, ConfigFileTest,
    ::testing::Values(
        ConfigCase{"Full", "256 512 1024 2048 0 40 0 4 3 ", {256, 512, 1024, 2048, 0, 40, 0, 4, 3}},
        ConfigCase{"SwappedShotAndBomb", "32 16", {32, 16, 64, 128, 1, 100, 1, 0, 0}},
        ConfigCase{"LetterThird", "32 16 x 999 0 0 0 1 1", {32, 16, 64, 128, 1, 100, 1, 0, 0}},
        ConfigCase{"Empty", "", {16, 32, 64, 128, 1, 100, 1, 0, 0}},
        ConfigCase{"AnyWhitespace", "16\n32\r\n64\t128 0 5 1 2 2", {16, 32, 64, 128, 0, 5, 1, 2, 2}},
        ConfigCase{"OutOfRangeKeptAsRead", "16 32 64 128 7 -50 9 99 -1", {16, 32, 64, 128, 7, -50, 9, 99, -1}},
        ConfigCase{"HugeNumberSaturates", "99999999999999999999 32", {2147483647, 32, 64, 128, 1, 100, 1, 0, 0}},
        ConfigCase{"Binary", "\x01\xff\x80 16", {16, 32, 64, 128, 1, 100, 1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigTest, SaveWritesEveryValueWithATrailingBlank) {
    gameConfig = {256, 32, 64, 128, 0, 55, 0, 2, 3};
    SaveConfig();
    EXPECT_EQ(ReadTextFile("config.dat"), "256 32 64 128 0 55 0 2 3 ");
}

TEST_F(ConfigTest, ResetConfigRestoresAndSavesTheDefaults) {
    gameConfig = {256, 512, 1, 2, 0, 3, 0, 4, 3};
    ResetConfig();
    EXPECT_EQ(gameConfig.shotButton, 16);
    EXPECT_EQ(gameConfig.seVolume, 100);
    EXPECT_EQ(ReadTextFile("config.dat"), "16 32 64 128 1 100 1 0 0 ");
}

TEST_F(ConfigTest, FailedSaveLeavesTheOldFileWhole) {
    ASSERT_TRUE(WriteTextFile("config.dat", "32 16 64 128 1 100 1 0 0 "));
    // A folder that cannot take the temporary file.
    chmod(".", 0500);
    if (access(".", W_OK) == 0) {
        chmod(".", 0700);
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    gameConfig = kDefaultConfig;
    SaveConfig();
    chmod(".", 0700);
    EXPECT_EQ(ReadTextFile("config.dat"), "32 16 64 128 1 100 1 0 0 ");
}

TEST_F(ConfigTest, FailedWriteLeavesTheOldFileWhole) {
    ASSERT_TRUE(WriteTextFile("config.dat", "32 16 64 128 1 100 1 0 0 "));
    gameConfig = kDefaultConfig;
    {
        FullDisk full;
        StartHeadlessLibrary();
        SaveConfig();
    }
    EXPECT_EQ(ReadTextFile("config.dat"), "32 16 64 128 1 100 1 0 0 ");
    EXPECT_EQ(NamesEndingWith(".", ".tmp"), "");
}

// Another copy of the game writes config.dat between this copy's saves: a
// save writes only what this copy changed since its own last write.
struct SharedFileCase {
    const char* name;
    const char* byOther;  // what the other copy left in config.dat (null: the file was removed)
    int32_t seVolume;     // this copy's volume at its save (loaded: 100)
    const char* after;    // config.dat after the save
};

class ConfigSharedFileTest : public WorkFolderTest, public ::testing::WithParamInterface<SharedFileCase> {};

TEST_P(ConfigSharedFileTest, SavesOnlyWhatThisCopyChanged) {
    const SharedFileCase& c = GetParam();
    ASSERT_TRUE(WriteTextFile("config.dat", "16 32 64 128 1 100 1 2 3 "));
    LoadConfig();
    if (c.byOther) {
        ASSERT_TRUE(WriteTextFile("config.dat", c.byOther));
    } else {
        std::filesystem::remove("config.dat");
    }
    gameConfig.seVolume = c.seVolume;
    SaveConfig();
    EXPECT_EQ(ReadTextFile("config.dat"), c.after);
    // This copy plays on with its own settings, whatever the file holds.
    EXPECT_EQ(gameConfig.shotButton, 16);
    EXPECT_EQ(gameConfig.seVolume, c.seVolume);
    // Once saved, the same settings write nothing more.
    ASSERT_TRUE(WriteTextFile("config.dat", "256 32 64 128 1 100 1 2 3 "));
    SaveConfig();
    EXPECT_EQ(ReadTextFile("config.dat"), "256 32 64 128 1 100 1 2 3 ");
    EXPECT_EQ(NamesEndingWith(".", ".tmp"), "");
}

INSTANTIATE_TEST_SUITE_P(
    Copies, ConfigSharedFileTest,
    ::testing::Values(
        SharedFileCase{"NothingChangedHereWritesNothing", "32 16 64 128 0 100 1 2 3 ", 100, "32 16 64 128 0 100 1 2 3 "},
        SharedFileCase{"ThisCopysChangeGoesInBesideTheOthers", "32 16 64 128 0 100 1 2 3 ", 55,
                       "32 16 64 128 0 55 1 2 3 "},
        SharedFileCase{"BothChangedOneSettingThisCopysIsWritten", "16 32 64 128 1 7 1 2 3 ", 55,
                       "16 32 64 128 1 55 1 2 3 "},
        // Past the end of a short or broken file, this copy's own values.
        SharedFileCase{"ShortFile", "32 16", 55, "32 16 64 128 1 55 1 2 3 "},
        SharedFileCase{"LetterInTheFile", "32 x 99 99 0 0 0 0 0 ", 55, "32 32 64 128 1 55 1 2 3 "},
        // A removed file is written anew with every setting, changed or not.
        SharedFileCase{"RemovedFileNothingChanged", nullptr, 100, "16 32 64 128 1 100 1 2 3 "},
        SharedFileCase{"RemovedFileChanged", nullptr, 55, "16 32 64 128 1 55 1 2 3 "}),
    [](const auto& info) { return std::string(info.param.name); });

// A config.dat of 32 MB of blanks, with values before or after them: only
// its first 64 KB are read, at start and again at the first change on
// CONFIG. Values past that are missing, and take their defaults.
struct HugeConfigCase {
    const char* name;
    const char* before;  // ahead of the blanks
    const char* after;   // behind them
    int32_t shotButton, bombButton;
    const char* saved;   // config.dat once SE is stepped to 55
};

class ConfigHugeFileTest : public WorkFolderTest, public ::testing::WithParamInterface<HugeConfigCase> {};

TEST_P(ConfigHugeFileTest, IsReadNoFurtherThanNineShortValuesNeed) {
    const HugeConfigCase& c = GetParam();
    {
        std::ofstream out("config.dat", std::ios::binary);
        out << c.before;
        const std::string blanks(1 << 20, ' ');
        for (int megabyte = 0; megabyte < 32; ++megabyte) out << blanks;
        out << c.after;
        ASSERT_TRUE(out.good());
    }
    const double memoryBefore = ResidentMegabytes();
    const long long readBefore = BytesReadSoFar();
    ASSERT_GE(readBefore, 0) << "this system keeps no count of the bytes a process reads";
    LoadConfig();
    const GameConfig loaded = gameConfig;
    gameConfig.seVolume = 55;
    SaveConfig();
    // The load and the save's look at what is there read a few blocks of the 32 MB.
    EXPECT_LT(BytesReadSoFar() - readBefore, 1 << 20);
    EXPECT_LT(ResidentMegabytes() - memoryBefore, 16.0);
    EXPECT_EQ(loaded.shotButton, c.shotButton);
    EXPECT_EQ(loaded.bombButton, c.bombButton);
    EXPECT_EQ(loaded.fullAutoButton, 64);
    EXPECT_EQ(loaded.bulletColor, 0);
    EXPECT_EQ(ReadTextFile("config.dat"), c.saved);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ConfigHugeFileTest,
    ::testing::Values(HugeConfigCase{"ValuesAheadOfTheBlanksAreRead", "32 16", " 1 1", 32, 16, "32 16 64 128 1 55 1 0 0 "},
                      HugeConfigCase{"ValuesPastTheBlanksAreMissing", "", "32 16 256", 16, 32,
                                     "16 32 64 128 1 55 1 0 0 "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
