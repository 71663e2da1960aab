// The record files on a hostile or unlucky disk, through the game's own
// loaders and scenes: a FIFO, a device, a folder or a link where a record
// lives, a link planted where saves once put their temporary file, files
// the player may not read or write, a read error and a full disk. The game
// goes on (defaults, or NO DATA), what is on the disk stays as it was, and
// nothing is written outside the game's folder; of a record that is a link,
// it says once that its changes are not saved.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "combat/player.h"
#include "combat/stage_state.h"
#include "frontend/config.h"
#include "frontend/replay.h"
#include "record_scene_fixture.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "support/disk_faults.h"

namespace {

enum Record { RecordConfig, RecordScore, RecordReplay };

enum Hazard {
    HazardFifo,              // a FIFO with no writer: opening it plainly waits for ever
    HazardDevice,            // a link to /dev/full
    HazardFolder,
    HazardLinkOutside,       // a link to a good record outside the game's folder
    HazardDanglingLink,      // a link to a file outside that does not exist
    HazardReadError,         // a link to a file whose reading fails
    HazardUnreadable,        // the player's own file, mode 000
    HazardReadOnly,          // the player's own file, mode 444
    HazardWriteOnly,         // the player's own file, mode 200
    HazardPlantedLink,       // a good record, and a link at "<record>.tmp" to a file outside
    HazardOwnBits,           // a good record of mode 640
    HazardFullDisk,          // a good record, and no room for another byte
};

// What the game does with each: whether it reads the good values, and
// whether its saves replace the record. A record that cannot be read is
// never replaced, whichever it is: what it holds is the player's.
bool ReadsTheRecord(Hazard h) {
    return h == HazardLinkOutside || h == HazardReadOnly || h == HazardPlantedLink || h == HazardOwnBits ||
           h == HazardFullDisk;
}
bool SavesReplaceIt(Record, Hazard h) {
    return h == HazardPlantedLink || h == HazardOwnBits;
}
bool AsOrdinaryUser(Hazard h) { return h == HazardUnreadable || h == HazardReadOnly || h == HazardWriteOnly; }
// A record that is a symbolic link, wherever it points: its changes are not
// saved, and the game says so once.
bool IsALink(Hazard h) {
    return h == HazardDevice || h == HazardLinkOutside || h == HazardDanglingLink || h == HazardReadError;
}

// The lines of a text that contain `part`.
std::string LinesWith(const std::string& text, const std::string& part) {
    std::string lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        if (line.find(part) != std::string::npos) lines += line + "\n";
        at = end + 1;
    }
    return lines;
}

const char* RecordPath(Record r) {
    return r == RecordConfig ? "config.dat" : r == RecordScore ? "score.dat" : "Replay/replay1.dat";
}

// Good records, none of them the defaults.
const std::string kConfigText = "32 16 64 128 0 55 0 2 3 ";
std::string ScoreText() {
    ScoreTable table = DefaultScoreTable();
    table.lists[DifficultyOriginal].scores[0] = 7777777;
    return ScoreFileText(table);
}
std::string ReplayText() {
    ReplayTrailer trailer;
    trailer.score = 777;
    return ReplayFileText(trailer);
}
std::string GoodText(Record r) { return r == RecordConfig ? kConfigText : r == RecordScore ? ScoreText() : ReplayText(); }

// Two descriptions of a path compared without printing whole replay files.
::testing::AssertionResult Same(const std::string& now, const std::string& was) {
    if (now == was) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "now \"" << now.substr(0, 60) << "\", was \"" << was.substr(0, 60) << "\"";
}

class RecordHazardTest : public RecordSceneTest, public ::testing::WithParamInterface<std::tuple<Record, Hazard>> {
protected:
    void SetUp() override {
        RecordSceneTest::SetUp();
        char pattern[] = "/tmp/tarn-outside-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        outside = pattern;
        // A save that waited on a FIFO would hang the suite: end it instead.
        alarm(120);
    }
    void TearDown() override {
        alarm(0);
        std::error_code ignored;
        std::filesystem::remove_all(outside, ignored);
        RecordSceneTest::TearDown();
    }

    void MakeHazard(Record r, Hazard h) {
        const std::string path = RecordPath(r);
        const std::string good = GoodText(r);
        victim = outside + "/victim.dat";
        ASSERT_TRUE(WriteTextFile(victim, good));
        switch (h) {
            case HazardFifo: ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); break;
            case HazardDevice: std::filesystem::create_symlink("/dev/full", path); break;
            case HazardFolder: std::filesystem::create_directory(path); break;
            case HazardLinkOutside: std::filesystem::create_symlink(victim, path); break;
            case HazardDanglingLink: std::filesystem::create_symlink(outside + "/new.dat", path); break;
            case HazardReadError: std::filesystem::create_symlink("/proc/self/mem", path); break;
            case HazardPlantedLink:
                ASSERT_TRUE(WriteTextFile(path, good));
                std::filesystem::create_symlink(victim, path + ".tmp");
                break;
            default: {
                ASSERT_TRUE(WriteTextFile(path, good));
                const mode_t bits = h == HazardUnreadable  ? 0
                                    : h == HazardReadOnly  ? 0444
                                    : h == HazardWriteOnly ? 0200
                                                           : 0640;
                ASSERT_EQ(chmod(path.c_str(), bits), 0);
            }
        }
    }

    // The record's own scenes: CONFIG stepping the SE volume down; RESULT
    // placing a run (ORIGINAL, 5000000) and going on to RANKING; RESULT
    // saving into the first slot.
    void Play(Record r, Hazard h) {
        std::unique_ptr<OrdinaryUser> user;
        if (AsOrdinaryUser(h)) user = std::make_unique<OrdinaryUser>(std::initializer_list<const char*>{
                                   "Replay", RecordPath(r)});
        std::unique_ptr<FullDisk> full;
        if (h == HazardFullDisk) full = std::make_unique<FullDisk>();
        if (r == RecordConfig) {
            // Five DOWN taps to SE, then LEFT.
            closed = RunFrom(
                SceneConfig,
                [](int32_t s, int frame) {
                    return s == SceneConfig && frame >= 0 ? Taps(frame, 10, 5, InputBitDown) | (frame == 70 ? InputBitLeft : 0)
                                                          : 0;
                },
                [](long pump) { return pump > 80; });
            return;
        }
        const int32_t start = SceneResult;
        closed = RunFrom(
            start,
            [&](int32_t s, int frame) -> int32_t {
                if (s == SceneResult && frame == -1) {
                    player.score = 5000000;
                    stageState.difficulty = DifficultyOriginal;
                    stageState.stage = 2;
                }
                if (s != SceneResult || frame < 0) return 0;
                // The save list: SHOT saves into slot 1. Without it, BOMB
                // leaves by NO SAVE.
                if (r == RecordReplay) return frame == 40 ? gameConfig.shotButton : 0;
                return frame == 5 ? gameConfig.bombButton : frame == 40 ? gameConfig.shotButton : 0;
            },
            [&](long pump) {
                const long ranking = FirstPumpOf(SceneRanking);
                return (ranking > 0 && pump > ranking + 5) || pump > 300;
            });
    }

    std::string outside;
    std::string victim;
    int closed = -1;
};

TEST_P(RecordHazardTest, TheGameGoesOnAndTheDiskKeepsWhatItHeld) {
    const auto [r, h] = GetParam();
    MakeHazard(r, h);
    const std::string path = RecordPath(r);
    const std::string before = DescribePath(path);
    const std::string victimBefore = DescribePath(victim);
    const std::string folder = r == RecordReplay ? "Replay" : ".";
    const std::string planted =
        h == HazardPlantedLink ? std::filesystem::path(path).filename().string() + ".tmp" : "";

    ::testing::internal::CaptureStderr();
    Play(r, h);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(closed, 0) << "the window was closed at the end of the script";
    // Said once, though CONFIG tries its save on every frame after the change.
    EXPECT_EQ(LinesWith(said, "is a link"), IsALink(h) ? path + " is a link; changes are not saved\n" : "");

    // Nothing outside the game's folder was written or made.
    EXPECT_TRUE(Same(DescribePath(victim), victimBefore));
    EXPECT_EQ(NamesEndingWith(outside, ""), "victim.dat");
    // No temporary file left beside the record.
    EXPECT_EQ(NamesEndingWith(folder, ".tmp"), planted);
    if (h == HazardPlantedLink) {
        EXPECT_EQ(DescribePath(path + ".tmp"), "link -> " + victim);
    }

    const std::string after = DescribePath(path);
    if (!SavesReplaceIt(r, h)) {
        EXPECT_TRUE(Same(after, before));
    } else {
        // Replaced, with the old file's permission bits.
        EXPECT_FALSE(Same(after, before));
        EXPECT_EQ(after.substr(0, 9), before.substr(0, 9));
    }

    const bool reads = ReadsTheRecord(h);
    const bool saved = SavesReplaceIt(r, h);
    switch (r) {
        case RecordConfig:
            EXPECT_EQ(gameConfig.shotButton, reads ? 32 : 16);
            EXPECT_EQ(gameConfig.seVolume, reads ? 54 : 99);
            if (saved) {
                EXPECT_EQ(after, before.substr(0, 9) + (reads ? "32 16 64 128 0 54 0 2 3 " : "16 32 64 128 1 99 1 0 0 "));
            }
            break;
        case RecordScore: {
            // Below the file's 7777777 the run is second; among the defaults, first.
            const long shown = PumpOfFrame(SceneResult, 10);
            EXPECT_TRUE(ShowsText(shown, reads ? "ND" : "ST", 235, 136));
            EXPECT_GT(FirstPumpOf(SceneRanking), 0);
            if (saved) {
                EXPECT_NE(after.find("7777777 0 1 5000000 "), std::string::npos);
            }
            break;
        }
        case RecordReplay: {
            const long shown = PumpOfFrame(SceneResult, 10);
            EXPECT_EQ(ShowsText(shown, "........NO DATA........", 35, 204), !reads);
            const long result = PumpOfFrame(SceneResult, 41);
            EXPECT_TRUE(ShowsText(result, saved ? "SAVED" : "NOT SAVED", saved ? 125 : 105, 260));
            EXPECT_GT(FirstPumpOf(SceneRanking), 0);
            break;
        }
    }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Record, Hazard>>& info) {
    static const char* const kRecords[] = {"Config", "Score", "Replay"};
    static const char* const kHazards[] = {"Fifo",       "Device",     "Folder",   "LinkOutside",
                                           "DanglingLink", "ReadError", "Unreadable", "ReadOnly",
                                           "WriteOnly",  "PlantedLink", "OwnBits",  "FullDisk"};
    return std::string(kRecords[std::get<0>(info.param)]) + "_" + kHazards[std::get<1>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Disks, RecordHazardTest,
                         ::testing::Combine(::testing::Values(RecordConfig, RecordScore, RecordReplay),
                                            ::testing::Values(HazardFifo, HazardDevice, HazardFolder,
                                                              HazardLinkOutside, HazardDanglingLink, HazardReadError,
                                                              HazardUnreadable, HazardReadOnly, HazardWriteOnly,
                                                              HazardPlantedLink,
                                                              HazardOwnBits, HazardFullDisk)),
                         CaseName);

}  // namespace
