// The built game started as a player starts it, a process of its own: with
// no display to open a window on, from a folder without the game's data, and
// with a video driver named on purpose. A start that cannot show the game
// says why in one line and ends with -1 before any record is touched.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "support/child_process.h"
#include "support/headless_game.h"
#include "support/picture_files.h"

namespace {

namespace fs = std::filesystem;

// Every variable that could lead SDL to a display, or name its driver.
const std::vector<std::string> kDisplayVariables = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER",
                                                    "SDL_RENDER_DRIVER", "XDG_RUNTIME_DIR"};

enum GameData { NoData, LinkedData, PngIsAFile };

struct FailedStartCase {
    const char* name;
    GameData data;
    std::vector<std::pair<std::string, std::string>> environment;  // beside the scrubbed display variables
    std::vector<std::string> said;                                 // parts of the one line on stderr
    bool namesGameFolder = false;                                  // and it names where the game lies
};

class GameProcessTest : public WorkFolderTest {
protected:
    void SetUp() override {
        WorkFolderTest::SetUp();
        gameFolder = folder + "/game";
        fs::create_directory(gameFolder);
        // Wayland's client looks here for its socket: empty, so it finds none
        // (and says nothing of a missing one).
        fs::create_directory(folder + "/run");
        // The sanitizer build's leak check, less the D-Bus connection that SDL
        // makes while it looks for a display and never frees: the game's own
        // leaks still fail it, and its report would break the one line.
        ASSERT_TRUE(WriteTextFile(folder + "/leaks.supp", "leak:libdbus-1.so\n"));
    }

    void PutGameData(GameData data) {
        if (data == PngIsAFile) {
            ASSERT_TRUE(WriteTextFile(gameFolder + "/png", "not a folder"));
        }
        if (data != LinkedData) return;
        for (const char* sub : {"png", "se", "bgm"})
            fs::create_directory_symlink(fs::path(TARN_GAME_DIR) / sub, fs::path(gameFolder) / sub);
    }

    ChildProgram Game(const std::vector<std::pair<std::string, std::string>>& environment) const {
        ChildProgram game;
        game.program = TARN_GAME_BINARY;
        game.folder = gameFolder;
        game.errorFile = folder + "/stderr.txt";
        game.unset = kDisplayVariables;
        game.set = {{"XDG_RUNTIME_DIR", folder + "/run"},
                    {"SDL_AUDIODRIVER", "dummy"},
                    {"LSAN_OPTIONS", "suppressions=" + folder + "/leaks.supp:print_suppressions=0"}};
        game.set.insert(game.set.end(), environment.begin(), environment.end());
        return game;
    }

    std::set<std::string> GameFolderEntries() const {
        std::set<std::string> names;
        for (const fs::directory_entry& entry :
             fs::recursive_directory_iterator(gameFolder, fs::directory_options::skip_permission_denied))
            names.insert(fs::relative(entry.path(), gameFolder).string());
        return names;
    }

    // The game started as `game` ends by itself with -1 and one line on
    // stderr; that line, or "" with the failure added.
    std::string EndedWithFailedStart(pid_t game, const char* ifStillRunning) {
        int status = 0;
        if (!WaitForChild(game, kHangSeconds, &status)) {
            KillChild(game);
            ADD_FAILURE() << ifStillRunning;
            return "";
        }
        EXPECT_TRUE(WIFEXITED(status)) << "status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 255);  // -1
        const std::string said = ReadTextFile(folder + "/stderr.txt");
        EXPECT_FALSE(said.empty());
        EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
        return said;
    }

    std::string gameFolder;
};

class FailedStartTest : public GameProcessTest, public ::testing::WithParamInterface<FailedStartCase> {};

TEST_P(FailedStartTest, SaysWhyInOneLineAndEndsWithMinusOneWritingNothing) {
    const FailedStartCase& c = GetParam();
    PutGameData(c.data);
    ASSERT_TRUE(WriteTextFile(gameFolder + "/screen.txt", "1 1\n"));
    const std::set<std::string> before = GameFolderEntries();

    const pid_t game = StartChild(Game(c.environment));
    ASSERT_GT(game, 0);
    const std::string said = EndedWithFailedStart(game, "the game went on without a window anyone could see");
    ASSERT_FALSE(said.empty());
    for (const std::string& part : c.said) EXPECT_NE(said.find(part), std::string::npos) << said;
    if (c.namesGameFolder) {
        const std::string own = "its own folder, " + fs::canonical(TARN_GAME_DIR).string() + ",";
        EXPECT_NE(said.find(own), std::string::npos) << said;
    }
    // No config.dat, score.dat or anything else: the folder is as it was.
    EXPECT_EQ(GameFolderEntries(), before);
}

// SDL finds no X server on a display number that nothing serves.
constexpr const char* kDeadDisplay = ":4093";

INSTANTIATE_TEST_SUITE_P(
    Starts, FailedStartTest,
    ::testing::Values(
        FailedStartCase{"NoDisplay", LinkedData, {}, {"no display", "DISPLAY is not set", "WAYLAND_DISPLAY is not set"}},
        FailedStartCase{"DisplayNobodyServes",
                        LinkedData,
                        {{"DISPLAY", kDeadDisplay}},
                        {"no display", std::string("DISPLAY=") + kDeadDisplay + " cannot be reached"}},
        // The data is looked for before a window is opened, display or not.
        FailedStartCase{"NoGameData", NoData, {}, {"no game data in ", "/game ", "png/", "scripts/play"}, true},
        FailedStartCase{"PngNotAFolder", PngIsAFile, {{"SDL_VIDEODRIVER", "offscreen"}}, {"no game data in "}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameProcessTest, NamedHeadlessDriverStartsAndEndsOnSigterm) {
    PutGameData(LinkedData);
    ASSERT_TRUE(WriteTextFile(gameFolder + "/screen.txt", "1 1\n"));
    const pid_t game = StartChild(Game({{"SDL_VIDEODRIVER", "offscreen"}}));
    ASSERT_GT(game, 0);
    // config.dat is written with the defaults once the library has started.
    const bool started = WaitForFile(gameFolder + "/config.dat", kHangSeconds);
    int status = 0;
    if (!started && WaitForChild(game, 0, &status))
        FAIL() << "ended with status " << status << ": " << ReadTextFile(folder + "/stderr.txt");
    if (!started) KillChild(game);
    ASSERT_TRUE(started);
    // The signal closes the window as the close button would.
    kill(game, SIGTERM);
    if (!WaitForChild(game, kHangSeconds, &status)) {
        KillChild(game);
        FAIL() << "SIGTERM did not end the game";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadTextFile(gameFolder + "/config.dat"), "16 32 64 128 1 100 1 0 0 ");
}

// A png/ that is there but from which not one picture can be read is as
// good as none: the same failed start, where a black window would open.
enum PictureTrouble { EmptyPng, PngUnreadable, PicturesUnreadable, NoPictureInTheFiles };

struct UnreadablePicturesCase {
    const char* name;
    PictureTrouble trouble;
};

class UnreadablePicturesTest : public GameProcessTest,
                               public ::testing::WithParamInterface<UnreadablePicturesCase> {
protected:
    void TearDown() override {
        // Back to what the clean-up can remove, whoever runs the tests.
        std::error_code ignored;
        fs::permissions(gameFolder + "/png", fs::perms::owner_all, fs::perm_options::add, ignored);
        GameProcessTest::TearDown();
    }
};

TEST_P(UnreadablePicturesTest, FailStartLikeNoPngFolderWritingNothing) {
    const UnreadablePicturesCase& c = GetParam();
    const std::string png = gameFolder + "/png";
    fs::create_directory(png);
    for (const char* sub : {"se", "bgm"})
        fs::create_directory_symlink(fs::path(TARN_GAME_DIR) / sub, fs::path(gameFolder) / sub);
    // Sheets the game would load and draw, were they readable.
    if (c.trouble != EmptyPng)
        for (const char* name : {"wall0", "title_back", "font"}) {
            const std::string file = png + "/" + name + ".g";
            if (c.trouble == NoPictureInTheFiles) {
                ASSERT_TRUE(WriteTextFile(file, "no picture at all\n"));
            } else {
                ASSERT_TRUE(WriteSolidBmp(file, 64, 64, 200, 100, 50));
            }
            if (c.trouble == PicturesUnreadable) fs::permissions(file, fs::perms::none);
        }
    if (c.trouble == PngUnreadable) fs::permissions(png, fs::perms::none);
    ASSERT_TRUE(WriteTextFile(gameFolder + "/screen.txt", "1 1\n"));

    // A driver named on purpose: the pictures alone stand between the game
    // and its start.
    ChildProgram program = Game({{"SDL_VIDEODRIVER", "offscreen"}});
    if ((c.trouble == PngUnreadable || c.trouble == PicturesUnreadable) && geteuid() == 0) {
        // Root reads what nobody may: the game runs as another user, in a
        // folder of its own that it could write its records into.
        if (!FindOtherUser(&program.userId, &program.groupId))
            GTEST_SKIP() << "run as root with no other user to become: modes would not keep root out";
        ASSERT_EQ(chmod(folder.c_str(), 0711), 0);
        ASSERT_EQ(chown(gameFolder.c_str(), static_cast<uid_t>(program.userId), static_cast<gid_t>(program.groupId)),
                  0);
    }
    const std::set<std::string> before = GameFolderEntries();

    const pid_t game = StartChild(program);
    ASSERT_GT(game, 0);
    const std::string said = EndedWithFailedStart(game, "the game went on without a picture to show");
    ASSERT_FALSE(said.empty());
    EXPECT_NE(said.find("cannot start: not one picture in " + fs::canonical(gameFolder).string() + "/png/ can be read"),
              std::string::npos)
        << said;
    EXPECT_EQ(GameFolderEntries(), before);
}

INSTANTIATE_TEST_SUITE_P(Pictures, UnreadablePicturesTest,
                         ::testing::Values(UnreadablePicturesCase{"EmptyPng", EmptyPng},
                                           UnreadablePicturesCase{"PngUnreadable", PngUnreadable},
                                           UnreadablePicturesCase{"PicturesUnreadable", PicturesUnreadable},
                                           UnreadablePicturesCase{"NoPictureInTheFiles", NoPictureInTheFiles}),
                         [](const auto& info) { return std::string(info.param.name); });

// An X server that takes the connection and never answers (stuck, or a
// socket left by one gone): a listening socket of its name, abstract, as
// the X library tries first. It takes the first of :50..:59 that no other
// test holds.
class SilentDisplay {
public:
    SilentDisplay() {
        for (int n = 50; n < 60 && number < 0; ++n) {
            const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (fd < 0) return;
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const int length = std::snprintf(address.sun_path + 1, sizeof address.sun_path - 1, "/tmp/.X11-unix/X%d", n);
            const socklen_t size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
            if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 && listen(fd, 4) == 0) {
                listening = fd;
                number = n;
            } else {
                close(fd);
            }
        }
    }
    ~SilentDisplay() {
        if (client >= 0) close(client);
        if (listening >= 0) close(listening);
    }
    std::string Name() const { return ":" + std::to_string(number); }
    bool Ready() const { return number >= 0; }

    // True once a client has connected and sent its first request, which
    // this display will never answer.
    bool WaitForStuckClient(int milliseconds) {
        pollfd waiting{listening, POLLIN, 0};
        if (poll(&waiting, 1, milliseconds) != 1) return false;
        client = accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) return false;
        pollfd request{client, POLLIN, 0};
        return poll(&request, 1, milliseconds) == 1;
    }

private:
    int listening = -1;
    int client = -1;
    int number = -1;
};

class StuckDisplayTest : public GameProcessTest, public ::testing::WithParamInterface<int> {};

TEST_P(StuckDisplayTest, SignalEndsTheStartPromptlyWritingNothing) {
    const int signalNumber = GetParam();
    SilentDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "every display number of :50..:59 is taken";
    PutGameData(LinkedData);
    ASSERT_TRUE(WriteTextFile(gameFolder + "/screen.txt", "1 1\n"));
    const std::set<std::string> before = GameFolderEntries();

    const pid_t game = StartChild(Game({{"DISPLAY", display.Name()}}));
    ASSERT_GT(game, 0);
    const bool stuck = display.WaitForStuckClient(static_cast<int>(kHangSeconds * 1000));
    int status = 0;
    if (!stuck) {
        const bool ended = WaitForChild(game, 0, &status);
        if (!ended) KillChild(game);
        FAIL() << "the game never asked the display for its window"
               << (ended ? ": " + ReadTextFile(folder + "/stderr.txt") : std::string());
    }
    // Held by the display that never answers, for ever: the signal still ends it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_FALSE(WaitForChild(game, 0, &status)) << "ended before the signal, status " << status;
    const auto sent = std::chrono::steady_clock::now();
    kill(game, signalNumber);
    if (!WaitForChild(game, kHangSeconds, &status)) {
        KillChild(game);
        FAIL() << "the signal did not end the start";
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
    RecordProperty("seconds", std::to_string(seconds));
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << "status " << status;
    EXPECT_EQ(GameFolderEntries(), before);
}

// Where the process's own handler of the signal says that it ran.
int ownHandlerReport = -1;

void OwnHandler(int signalNumber) {
    const char ran = 'h';
    if (write(ownHandlerReport, &ran, 1) != 1) _exit(5);
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

// A process that handles the signal itself (a tool that removes its scratch
// folder, then ends by the signal) keeps its handler while the library
// starts: held by the display that never answers, the signal runs it.
TEST_P(StuckDisplayTest, TheProcessesOwnHandlerRunsDuringTheStart) {
    const int signalNumber = GetParam();
    SilentDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "every display number of :50..:59 is taken";
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        ownHandlerReport = report[1];
        struct sigaction own {};
        own.sa_handler = OwnHandler;
        sigemptyset(&own.sa_mask);
        sigaction(signalNumber, &own, nullptr);
        for (const std::string& name : kDisplayVariables) unsetenv(name.c_str());
        setenv("DISPLAY", display.Name().c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (folder + "/run").c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ResetPlatformSeams();
        ChangeWindowMode(1);
        InitLibrary();
        _exit(3);  // the display answered after all
    }
    close(report[1]);
    ASSERT_GT(child, 0);
    const bool stuck = display.WaitForStuckClient(static_cast<int>(kHangSeconds * 1000));
    int status = 0;
    if (!stuck) {
        if (!WaitForChild(child, 0, &status)) KillChild(child);
        close(report[0]);
        FAIL() << "the start never asked the display for its window";
    }
    kill(child, signalNumber);
    if (!WaitForChild(child, kHangSeconds, &status)) {
        KillChild(child);
        ADD_FAILURE() << "the signal did not end the start";
    }
    char ran = 0;
    const ssize_t got = read(report[0], &ran, 1);
    close(report[0]);
    EXPECT_EQ(got, 1) << "the process's own handler did not run";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << "status " << status;
}

INSTANTIATE_TEST_SUITE_P(Signals, StuckDisplayTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) { return std::string(info.param == SIGTERM ? "Sigterm" : "Sigint"); });

}  // namespace
