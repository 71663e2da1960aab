// Start-up over a game folder that a hostile or unlucky disk has changed:
// FIFOs where screen.txt, a picture, a sound and a piece of music belong,
// pictures that together cost far more than the game's own, files larger
// than their pictures can need, and the temporary files of saves that a
// killed run left behind. The game starts and goes on: it never waits on a
// FIFO, and reads a file no further than its kind can need.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <zlib.h>

#include "platform/midi_file.h"
#include "platform/platform.h"
#include "runtime/frame_clock.h"
#include "runtime/image_tables.h"
#include "runtime/scene.h"
#include "runtime/sound.h"
#include "runtime/win_main.h"
#include "support/disk_faults.h"
#include "support/fixture_files.h"
#include "support/child_process.h"
#include "support/headless_game.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The game's own data, each file a link, so a test can put something else in
// place of any one of them.
void LinkGameData() {
    for (const char* folder : {"png", "se", "bgm"}) {
        fs::create_directory(folder);
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(TARN_GAME_DIR) / folder))
            fs::create_symlink(entry.path(), fs::path(folder) / entry.path().filename());
    }
}

void PutFifo(const std::string& path) {
    fs::remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path;
}

class HostileFilesTest : public WorkFolderTest {
protected:
    void SetUp() override {
        WorkFolderTest::SetUp();
        // A start-up that waited on a FIFO would hang the suite: end it instead.
        alarm(static_cast<unsigned>(2 * kHangSeconds));
    }
    void TearDown() override {
        alarm(0);
        WorkFolderTest::TearDown();
    }

    // Runs the real start-up and the title until the window is closed at
    // pump `pumps`, calling atEnd then; the seconds it took.
    double StartAndPlay(long pumps, int nullDrawing = 1, const std::function<void()>& atEnd = {}) {
        platformSeams.recordSounds = 1;
        HeadlessRun run;
        run.nullDrawing = nullDrawing;
        run.script = [&](long pump) {
            if (pump < pumps) return 0;
            if (pump == pumps && atEnd) atEnd();
            return 1;
        };
        const Clock::time_point start = Clock::now();
        EXPECT_EQ(RunWinMainHeadless(run), 0);
        EXPECT_GE(platformSeams.pumpCount, pumps) << "the game went on to the end of the script";
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    // What the title's first PlayMusicFile gave (0 started, -1 refused), or 1 when none was asked for.
    int TitleMusicResult() const {
        for (const SoundCall& call : platformSeams.sounds)
            if (call.op == SoundOpMusicPlay) return call.handle;
        return 1;
    }
};

// Nothing ever opens the FIFOs for writing: a start that waited on one
// would wait for ever, so only a hang passes the limit, however loaded the
// machine.
TEST_F(HostileFilesTest, FifosInPlaceOfGameFilesAreRefusedNotWaitedOn) {
    LinkGameData();
    PutFifo("screen.txt");
    PutFifo("png/title_back.g");
    PutFifo("se/cursor.wav");
    PutFifo("bgm/foul authority.mid");
    const double seconds = StartAndPlay(120);
    EXPECT_LT(seconds, kHangSeconds) << "the start waited on a FIFO";
    // screen.txt as if missing: full screen, the frame cap on.
    EXPECT_EQ(frameClock.windowMode, 0);
    EXPECT_EQ(frameClock.frameCapEnabled, 1);
    // Only what the FIFOs stood for is lost.
    EXPECT_EQ(titleBackImage, -1);
    EXPECT_GT(titleLogoImage, 0);
    EXPECT_EQ(soundEffectHandles[SoundEffectCursor], -1);
    EXPECT_GT(soundEffectHandles[SoundEffectDecide], 0);
    EXPECT_EQ(TitleMusicResult(), -1);
}

// An RGBA PNG of one clear colour, deflated: a few kilobytes for millions of pixels.
std::string BlankPng(uint32_t width, uint32_t height) {
    std::vector<unsigned char> rows(static_cast<size_t>(height) * (1 + 4 * static_cast<size_t>(width)), 0);
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<unsigned char> packed(packedSize);
    EXPECT_EQ(compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), 9), Z_OK);
    std::string out("\x89PNG\r\n\x1a\n", 8);
    auto chunk = [&](const char* type, const std::string& data) {
        auto big = [&](uint32_t v) {
            for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(v >> shift));
        };
        big(static_cast<uint32_t>(data.size()));
        const std::string body = std::string(type, 4) + data;
        out += body;
        const Bytef* bytes = reinterpret_cast<const Bytef*>(body.data());
        big(static_cast<uint32_t>(crc32(0, bytes, static_cast<uInt>(body.size()))));
    };
    std::string header;
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<char>(v >> shift));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
    chunk("IHDR", header);
    chunk("IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize));
    chunk("IEND", "");
    return out;
}

// Every picture file a blank sheet of 2896 x 2896, just under what one picture
// may be: eight of them reach what all the pictures together may cost.
class PictureBudgetTest : public HostileFilesTest, public ::testing::WithParamInterface<int> {};

TEST_P(PictureBudgetTest, PicturesPastWhatAllMayCostAreRefused) {
    const int nullDrawing = GetParam();
    LinkGameData();
    ASSERT_TRUE(WriteTextFile("blank.png", BlankPng(2896, 2896)));
    for (const fs::directory_entry& entry : fs::directory_iterator("png")) {
        fs::remove(entry.path());
        fs::create_symlink(fs::absolute("blank.png"), entry.path());
    }
    const double before = ResidentMegabytes();
    int loaded = 0;
    double grown = 0;
    const double seconds = StartAndPlay(30, nullDrawing, [&] {
        ImageInfo info;
        for (int handle = 1; GetImageInfo(handle, &info) == 0; ++handle) loaded += info.source == handle;
        grown = ResidentMegabytes() - before;
    });
    EXPECT_EQ(loaded, 8) << "whole pictures loaded";
    EXPECT_EQ(wallImage, 1);
    EXPECT_EQ(stageSelectCharImage, -1);  // cut from the last file of all
    // At most eight sheets' pixels, and nothing for the 99 refused.
    EXPECT_LT(grown, 8 * 33.6 + 100);
    RecordProperty("seconds", std::to_string(seconds));
    EXPECT_LT(seconds, kHangSeconds);
}

INSTANTIATE_TEST_SUITE_P(Drawing, PictureBudgetTest, ::testing::Values(1, 0),
                         [](const auto& info) { return info.param ? "Null" : "Software"; });

TEST_F(HostileFilesTest, PicturesLargerThanTheirPixelsCanNeedAreRefusedUnread) {
    LinkGameData();
    // A 300 x 400 sheet's header on 256 MB of nothing: never read.
    constexpr long long kFileBytes = 256LL << 20;
    const std::string header = BlankPng(300, 400).substr(0, 33);
    ASSERT_TRUE(WriteTextFile("sparse.png", header));
    ASSERT_EQ(truncate("sparse.png", kFileBytes), 0);
    for (const char* name : {"stage1_back", "stage2_back", "stage3_back", "stage4_back", "stage5_back"}) {
        fs::remove(std::string("png/") + name + ".g");
        fs::create_symlink(fs::absolute("sparse.png"), std::string("png/") + name + ".g");
    }
    const long long before = BytesReadSoFar();
    ASSERT_GE(before, 0) << "this system keeps no count of the bytes a process reads";
    StartAndPlay(10);
    // The whole start, all the game's own data (some 10 MB) with it, reads
    // less than one of the five files would.
    EXPECT_LT(BytesReadSoFar() - before, kFileBytes / 4);
    EXPECT_EQ(stage1BackImage, -1);
    EXPECT_EQ(stage5BackImage, -1);
    EXPECT_GT(stage5Back2Image, 0);
}

// A process that has ended, whose number no running process holds.
long EndedProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

TEST_F(HostileFilesTest, LeftoverTemporaryFilesOfSavesAreRemovedAtStart) {
    fs::create_directory("Replay");
    fs::create_directory("outside");
    const std::string ended = std::to_string(EndedProcess());
    const std::string own = std::to_string(getpid());
    const std::vector<std::string> leftovers = {
        "config.dat." + ended + "-0123abcd.tmp",
        "score.dat." + ended + "-00000000.tmp",
        "score.dat." + own + "-ffffffff.tmp",  // an earlier process of the same number
        "Replay/replay1.dat." + ended + "-89abcdef.tmp",
        "Replay/replay12.dat." + ended + "-00c0ffee.tmp",
    };
    const std::vector<std::string> kept = {
        "config.dat.tmp",
        "config.dat." + ended + "-0123ABCD.tmp",        // not a name the saves give
        "config.dat." + ended + "-0123abc.tmp",
        "notes.dat." + ended + "-0123abcd.tmp",
        "replay1.dat." + ended + "-0123abcd.tmp",       // a replay's name outside Replay/
        "Replay/replay13.dat." + ended + "-0123abcd.tmp",
        "Replay/config.dat." + ended + "-0123abcd.tmp",
        "Replay/replay2.dat.1-0123abcd.tmp",             // its process still runs
        "outside/config.dat." + ended + "-0123abcd.tmp",
    };
    for (const std::string& path : leftovers) ASSERT_TRUE(WriteTextFile(path, "16 32 "));
    for (const std::string& path : kept) ASSERT_TRUE(WriteTextFile(path, "mine"));
    // A link of a leftover's name stays a link, and what it points at stays.
    const std::string link = "Replay/replay3.dat." + ended + "-11111111.tmp";
    fs::create_symlink(fs::absolute("outside/victim"), link);
    ASSERT_TRUE(WriteTextFile("outside/victim", "victim"));

    StartAndPlay(3);
    for (const std::string& path : leftovers) EXPECT_FALSE(fs::exists(fs::symlink_status(path))) << path;
    for (const std::string& path : kept) EXPECT_EQ(ReadTextFile(path), "mine") << path;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadTextFile("outside/victim"), "victim");
}

// The game's own pieces, each played through to its end and on into its
// loop, as the audio device would pull it: taken, begun again once, and no
// block comes near what a block may send the synthesizer.
TEST_F(HostileFilesTest, EveryPieceOfTheGamesOwnPlaysRoundItsLoopWellInsideTheBounds) {
    LinkGameData();
    StartAndPlay(3, 1, [] {
        for (int track = 0; track < kMusicTrackCount; ++track) {
            EXPECT_EQ(PlayMusicFile(musicFileNames[track], 3), 0) << musicFileNames[track];
            EXPECT_EQ(IsMusicPlaying(), 1);
            std::vector<int16_t> samples;
            for (int second = 0; second < 90 && GetBusiestMusicBlock().restarts == 0; ++second)
                RenderAudioOffline(kAudioSampleRate, &samples);
            EXPECT_EQ(GetBusiestMusicBlock().restarts, 1) << musicFileNames[track] << " never came round";
            EXPECT_EQ(IsMusicPlaying(), 1);
            StopMusicPlayback();
        }
        EXPECT_LT(GetBusiestMusicBlock().events, kMaxMusicEventsPerSecond / 4);
    });
}

struct RefusedPieceCase {
    const char* name;
    std::string (*bytes)();
};

void PrintTo(const RefusedPieceCase& c, std::ostream* os) { *os << c.name; }

class RefusedMusicTest : public HostileFilesTest, public ::testing::WithParamInterface<RefusedPieceCase> {};

// Each of these, let through, would cost the audio callback up to seconds a
// block while it holds the lock the game thread takes for its next sound:
// Esc and the window's close would go unseen. Refused, there is no music,
// and the title takes Esc on the frame it is pressed.
TEST_P(RefusedMusicTest, EscIsTakenAtOnceWithARefusedPieceForEveryTrack) {
    LinkGameData();
    ASSERT_TRUE(WriteTextFile("refused.mid", GetParam().bytes()));
    int pieces = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator("bgm")) {
        fs::remove(entry.path());
        fs::create_symlink(fs::absolute("refused.mid"), entry.path());
        ++pieces;
    }
    ASSERT_EQ(pieces, kMusicTrackCount);
    constexpr long kEscPump = 60;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // A frozen run ends here rather than holding up the suite.
            alarm(static_cast<unsigned>(kHangSeconds));
            platformSeams.recordSounds = 1;
            HeadlessRun run;
            run.script = [&](long pump) {
                // The audio device's pull between two frames.
                std::vector<int16_t> samples;
                RenderAudioOffline(1024, &samples);
                if (pump > kEscPump) std::_Exit(4);  // Esc went unseen
                if (pump == kEscPump) {
                    int asked = 0;
                    for (const SoundCall& call : platformSeams.sounds) {
                        if (call.op != SoundOpMusicPlay) continue;
                        ++asked;
                        if (call.handle != -1) std::_Exit(3);  // the piece was taken
                    }
                    if (asked == 0 || IsMusicPlaying() != 0) std::_Exit(3);
                    platformSeams.escDown = 1;
                }
                return 0;
            };
            RunWinMainHeadless(run);
            std::_Exit(6);  // never reached
        },
        ::testing::ExitedWithCode(1), "");
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, RefusedMusicTest,
    ::testing::Values(
        // 1000 notes in about ten microseconds.
        RefusedPieceCase{"ShorterThanAnAudioBlock", [] { return EncodeNoteRunMidi(1000, 1, 1); }},
        RefusedPieceCase{"ThousandsOfNotesInASecond", [] { return EncodeNoteRunMidi(3000, 1, 500000, 2000); }},
        RefusedPieceCase{"MoreEventsThanAnyPieceNeeds", [] { return EncodeNoteRunMidi(kMaxMusicEvents, 1, 500000); }},
        RefusedPieceCase{"AMillionNotesInAnInstant", [] { return EncodeNoteRunMidi(1000000, 1, 1); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
