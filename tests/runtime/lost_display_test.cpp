// The game's window on an X server that goes away under it. A logout ends
// the session's programs with SIGTERM and its X server a moment later; a
// server can also die by itself. At the title, in play, in a menu and at any
// moment of the close, the game is gone at once with its records whole,
// ending as a window closed does (0), or with the 1 of an EXIT under way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "platform/headless.h"
#include "platform/platform.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "runtime/win_main.h"
#include "support/child_process.h"
#include "support/disk_faults.h"
#include "support/game_copies.h"
#include "support/headless_game.h"
#include "support/x_server.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Far above any honest end, which takes milliseconds: a game waiting on the
// dead connection never ends at all.
constexpr double kGoneWithin = 5.0;
constexpr const char* kDefaultConfig = "16 32 64 128 1 100 1 0 0 ";
constexpr int32_t kShot = InputBitButton0;

// How a game ended after its server did.
struct End {
    bool gone = false;
    double seconds = 0;  // from the server's end to the game's
    int status = 0;
};

class LostDisplayTest : public WorkFolderTest {
protected:
    void SetUp() override {
        WorkFolderTest::SetUp();
        if (!TestXServer::Installed()) GTEST_SKIP() << "needs Xvfb";
        for (const char* sub : {"png", "se", "bgm"})
            fs::create_directory_symlink(fs::path(TARN_GAME_DIR) / sub, fs::path(folder) / sub);
        ASSERT_TRUE(WriteTextFile("screen.txt", "1 1\n"));  // a window, with the frame cap
        ASSERT_TRUE(server.Start()) << "Xvfb did not start";
    }

    // The server ends (by the signal); then the game, `game`, must. `then`
    // runs between the two.
    End EndServerAndWait(pid_t game, int signal, const std::function<void()>& then = {}) {
        End end;
        server.Stop(signal);
        const Clock::time_point stopped = Clock::now();
        if (then) then();
        end.gone = WaitForChild(game, kGoneWithin, &end.status);
        end.seconds = std::chrono::duration<double>(Clock::now() - stopped).count();
        if (!end.gone) KillChild(game);
        RecordProperty("seconds", std::to_string(end.seconds));
        return end;
    }

    static void ExpectEndedWith(const End& end, int code) {
        ASSERT_TRUE(end.gone) << "the game still ran " << kGoneWithin << " s after its display went away";
        ASSERT_TRUE(WIFEXITED(end.status)) << "status " << end.status;
        EXPECT_EQ(WEXITSTATUS(end.status), code);
    }

    // The records as the game left them, and no temporary file of a save.
    static void ExpectRecordsWhole(const std::string& config) {
        EXPECT_EQ(ReadTextFile("config.dat"), config);
        EXPECT_EQ(NamesEndingWith(".", ".tmp"), "");
    }

    TestXServer server;
};

// --- The built game, as a player starts it -------------------------------------

struct LossCase {
    const char* name;
    bool closedFirst;  // SIGTERM closes the window first, as a logout does
    int afterMs;       // then the server ends this much later
    int serverSignal;  // SIGKILL: it dies; SIGTERM: it ends as it may
    int runningMs;     // how long the game has run, from the window's opening
};

class DisplayGoneTest : public LostDisplayTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(DisplayGoneTest, TheGameIsGoneAtOnceWithItsRecordsWhole) {
    const LossCase& c = GetParam();
    ChildProgram program;
    program.program = TARN_GAME_BINARY;
    program.folder = folder;
    program.errorFile = folder + "/stderr.txt";
    program.unset = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_RENDER_DRIVER"};
    program.set = {{"DISPLAY", server.Display()}, {"SDL_AUDIODRIVER", "dummy"}};
    const pid_t game = StartChild(program);
    ASSERT_GT(game, 0);
    // config.dat is written with the defaults once the window is open; the
    // pictures are loaded next, and the title then runs its frames.
    const bool started = WaitForFile("config.dat", 60);
    int status = 0;
    if (!started) KillChild(game);
    ASSERT_TRUE(started) << "the game did not start: " << ReadTextFile(folder + "/stderr.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(c.runningMs));
    ASSERT_FALSE(WaitForChild(game, 0, &status)) << "ended early: " << ReadTextFile(folder + "/stderr.txt");
    if (c.closedFirst) {
        kill(game, SIGTERM);
        std::this_thread::sleep_for(std::chrono::milliseconds(c.afterMs));
    }
    const End end = EndServerAndWait(game, c.serverSignal);
    ExpectEndedWith(end, 0);
    ExpectRecordsWhole(kDefaultConfig);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, DisplayGoneTest,
    // The title runs its frames within a second and a half of the window's
    // opening, even in the sanitizer build; a close may also come while the
    // pictures still load.
    ::testing::Values(LossCase{"AtTheTitleTheServerDies", false, 0, SIGKILL, 1500},
                      LossCase{"AtTheTitleTheServerEnds", false, 0, SIGTERM, 1500},
                      LossCase{"ClosedAndTheServerDiesAtOnce", true, 0, SIGKILL, 300},
                      LossCase{"ClosedAndTheServerDies3msLater", true, 3, SIGKILL, 300},
                      LossCase{"ClosedAndTheServerDies10msLater", true, 10, SIGKILL, 1500},
                      LossCase{"ClosedAndTheServerDies28msLater", true, 28, SIGKILL, 300},
                      LossCase{"ClosedAndTheServerEnds5msLater", true, 5, SIGTERM, 300}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The game in a copy of the test, in a real window with scripted input ------

// Runs WinMain on the test's server in a copy of the test, which calls
// `ready` on the frame the script says so; the copy ends with WinMain's
// result, or as the display's loss ends it.
class WindowCopy {
public:
    using Script = std::function<int32_t(int32_t scene, int frame, bool* ready, bool* close)>;

    pid_t Start(const std::string& display, int32_t firstScene, const Script& script,
                const std::function<void()>& inCopy = {}) {
        return StartCopy([=, this] {
            setenv("DISPLAY", display.c_str(), 1);
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("SDL_VIDEODRIVER");
            unsetenv("SDL_RENDER_DRIVER");
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            std::freopen("copy-stderr.txt", "w", stderr);
            platformSeams.scriptedInput = 1;
            platformSeams.noVsync = 1;
            platformSeams.virtualClock = 1;  // the frame cap costs no time
            platformSeams.soundFont = "none";
            if (inCopy) inCopy();
            scene = firstScene;
            int32_t last = -1;
            int frame = 0;
            bool told = false;
            platformSeams.onPump = [&]() {
                frame = scene == last ? frame + 1 : 0;
                last = scene;
                bool ready = false, close = false;
                platformSeams.inputWord = script(scene, frame, &ready, &close);
                if (ready && !told) {
                    told = true;
                    toTest.Send();
                }
                return close ? 1 : 0;
            };
            return WinMain();
        });
    }

    // Waits for the copy's word that it is where the test wanted it (at
    // most a minute: a copy that ended, or hangs, never sends it).
    bool WaitUntilReady() { return toTest.WaitWithin(60); }

    // For a seam of the copy: tells the test, and holds the copy there until
    // the test answers.
    std::function<void()> Handshake() {
        return [this] {
            toTest.Send();
            toCopy.Wait();
        };
    }

    CopyPipe toTest;
    CopyPipe toCopy;
};

// A copy that did not get where it should: ended, its status for the failure.
int EndCopy(pid_t copy) {
    if (IsCopyRunning(copy)) kill(copy, SIGKILL);
    return WaitForCopy(copy);
}

// The title's prompt passed, `downs` taps of DOWN to a row, and SHOT on it;
// SHOT on every select after it.
int32_t Through(int32_t s, int frame, int downs) {
    if (s == SceneTitle) {
        int32_t word = frame == 30 || frame >= 120 ? kShot : 0;
        if (frame >= 40 && frame < 40 + 10 * downs && frame % 10 == 0) word |= InputBitDown;
        return word;
    }
    return (s == SceneDifficultySelect || s == SceneWeaponSelect) && frame >= 100 ? kShot : 0;
}

TEST_F(LostDisplayTest, InPlayTheGameIsGoneAtOnce) {
    WindowCopy copy;
    const pid_t game = copy.Start(server.Display(), SceneReset, [](int32_t s, int frame, bool* ready, bool*) {
        *ready = s == SceneGame && frame >= 60;
        return Through(s, frame, 0);
    });
    ASSERT_GT(game, 0);
    if (!copy.WaitUntilReady()) FAIL() << "the copy ended before its stage began: " << EndCopy(game);
    ExpectEndedWith(EndServerAndWait(game, SIGKILL), 0);
    ExpectRecordsWhole(kDefaultConfig);
}

// CONFIG's change held up by another copy of the game, which lets go of the
// folder only as the display goes away: the way out still writes it.
TEST_F(LostDisplayTest, InAMenuTheHeldChangeIsWrittenOnTheWayOut) {
    ASSERT_TRUE(WriteTextFile("config.dat", kDefaultConfig));
    const int held = LockFolderOf("config.dat");
    ASSERT_GE(held, 0);
    WindowCopy copy;
    const pid_t game = copy.Start(
        server.Display(), SceneConfig,
        [](int32_t s, int frame, bool* ready, bool*) -> int32_t {
            if (s != SceneConfig) return 0;
            *ready = frame >= 100;
            // Five DOWN taps to SE's row, then LEFT on it: 100 to 99.
            if (frame >= 10 && frame <= 50 && frame % 10 == 0) return InputBitDown;
            return frame == 70 ? InputBitLeft : 0;
        },
        [&copy] { platformSeams.onDisplayLost = copy.Handshake(); });
    ASSERT_GT(game, 0);
    if (!copy.WaitUntilReady()) FAIL() << "the copy ended in CONFIG: " << EndCopy(game);
    EXPECT_EQ(ReadTextFile("config.dat"), kDefaultConfig);  // held up
    server.Stop(SIGKILL);
    const bool lost = copy.toTest.WaitWithin(kGoneWithin);
    UnlockFolder(held);
    copy.toCopy.Send();
    if (!lost) {
        KillChild(game);
        FAIL() << "the copy never saw its display go";
    }
    int status = 0;
    if (!WaitForChild(game, kGoneWithin, &status)) {
        KillChild(game);
        FAIL() << "the copy did not end on its way out";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ExpectRecordsWhole("16 32 64 128 1 99 1 0 0 ");
}

struct ShutDownCase {
    const char* name;
    int titleRow;  // -1: the window is closed at the title; else the title row taken (5: EXIT)
    int code;
};

class LostInTheShutDownTest : public LostDisplayTest, public ::testing::WithParamInterface<ShutDownCase> {};

// The server dies just as the library begins to shut down: every call of
// the shutdown after it meets the dead connection.
TEST_P(LostInTheShutDownTest, TheShutDownEndsAtOnceWithTheWayOutsCode) {
    const ShutDownCase& c = GetParam();
    WindowCopy copy;
    const pid_t game = copy.Start(
        server.Display(), SceneReset,
        [c](int32_t s, int frame, bool*, bool* close) {
            if (c.titleRow < 0) {
                *close = s == SceneTitle && frame == 60;
                return 0;
            }
            return Through(s, frame, c.titleRow);
        },
        [&copy] { platformSeams.onShutDown = copy.Handshake(); });
    ASSERT_GT(game, 0);
    if (!copy.WaitUntilReady()) FAIL() << "the copy ended before its shutdown: " << EndCopy(game);
    ExpectEndedWith(EndServerAndWait(game, SIGKILL, [&copy] { copy.toCopy.Send(); }), c.code);
    ExpectRecordsWhole(kDefaultConfig);
}

INSTANTIATE_TEST_SUITE_P(Ways, LostInTheShutDownTest,
                         ::testing::Values(ShutDownCase{"WindowClosed", -1, 0}, ShutDownCase{"Exit", 5, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
