// Esc, or the window closed, while the start still loads its pictures
// (seconds on a loaded machine): the game ends then, not once every picture
// is in. What the game opened of png/ is watched with inotify, picture by
// picture.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/headless.h"
#include "runtime/picture_sheets.h"
#include "support/child_process.h"
#include "support/disk_faults.h"
#include "support/game_copies.h"
#include "support/headless_game.h"
#include "support/x_server.h"

namespace {

namespace fs = std::filesystem;

// The game's own pictures, copied: the test counts what is opened of them,
// and nothing else of the machine opens these.
class PictureLoadTest : public WorkFolderTest {
protected:
    void SetUp() override {
        WorkFolderTest::SetUp();
        fs::copy(fs::path(TARN_GAME_DIR) / "png", "png");
        for (const char* sub : {"se", "bgm"}) fs::create_directory_symlink(fs::path(TARN_GAME_DIR) / sub, sub);
        ASSERT_TRUE(WriteTextFile("screen.txt", "1 1\n"));
        watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        ASSERT_GE(watch, 0);
        ASSERT_GE(inotify_add_watch(watch, "png", IN_OPEN), 0);
    }
    void TearDown() override {
        if (watch >= 0) close(watch);
        WorkFolderTest::TearDown();
    }

    // How many pictures were opened for the first time since the last
    // count (inotify folds an open of the same file just after another into
    // one); waits at most `seconds` for at least `least` of them.
    int Opened(int least = 0, double seconds = 0) {
        int opened = 0;
        for (;;) {
            alignas(inotify_event) char events[4096];
            const ssize_t got = read(watch, events, sizeof events);
            if (got > 0) {
                for (ssize_t at = 0; at < got;) {
                    const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                    if ((event->mask & IN_OPEN) && event->len > 0) opened += seen.insert(event->name).second;
                    at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                }
                continue;
            }
            if (opened >= least) return opened;
            pollfd more{watch, POLLIN, 0};
            if (poll(&more, 1, static_cast<int>(seconds * 1000)) != 1) return opened;
        }
    }

    std::set<std::string> seen;
    int watch = -1;
};

// SIGTERM closes the window as the close button does. The game is held
// still while the signal is sent, so that it comes in the middle of the
// load however fast the load runs; it runs at the lowest priority, so that
// the test is there in time to hold it, and a load too quick to be caught
// all the same is started again.
TEST_F(PictureLoadTest, AWindowClosedDuringTheLoadEndsTheStart) {
    if (!TestXServer::Installed()) GTEST_SKIP() << "needs Xvfb";
    TestXServer server;
    ASSERT_TRUE(server.Start()) << "Xvfb did not start";
    ChildProgram program;
    program.program = TARN_GAME_BINARY;
    program.folder = folder;
    program.unset = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_RENDER_DRIVER"};
    program.set = {{"DISPLAY", server.Display()}, {"SDL_AUDIODRIVER", "dummy"}};
    for (int attempt = 0; attempt < 5; ++attempt) {
        Opened();
        seen.clear();
        const pid_t game = StartChild(program);
        ASSERT_GT(game, 0);
        setpriority(PRIO_PROCESS, static_cast<id_t>(game), 19);
        // The first picture is opened by the check before the window opens,
        // and again by the load; the others by the load alone.
        const int beforeStop = Opened(3, 60);
        kill(game, SIGSTOP);
        int status = 0;
        ASSERT_EQ(waitpid(game, &status, WUNTRACED), game);
        const int whileLoading = beforeStop + Opened();
        kill(game, SIGTERM);
        kill(game, SIGCONT);
        if (!WaitForChild(game, 60, &status)) {
            KillChild(game);
            FAIL() << "the game did not end";
        }
        ASSERT_GE(whileLoading, 3) << "the load never began";
        if (whileLoading >= kPictureSheetCount) continue;  // the load was over
        ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // The picture being read when the close came, at most.
        EXPECT_LE(Opened(), 1);
        EXPECT_EQ(ReadTextFile("config.dat"), "16 32 64 128 1 100 1 0 0 ");
        EXPECT_EQ(NamesEndingWith(".", ".tmp"), "");
        return;
    }
    FAIL() << "each load was over before the close could come";
}

// Esc down from the start: the game ends with 1 after its first picture.
TEST_F(PictureLoadTest, EscDuringTheLoadEndsTheGame) {
    const pid_t game = StartCopy([] {
        platformSeams.escDown = 1;
        RunWinMainHeadless(HeadlessRun{});
        return 2;  // never reached: Esc ends the process with 1
    });
    ASSERT_GT(game, 0);
    EXPECT_EQ(WaitForCopy(game), 1);
    // The first, which the check opened too.
    EXPECT_EQ(Opened(), 1);
}

}  // namespace
