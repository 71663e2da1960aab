// The built game started as a player starts it, a process of its own: with
// no display to open a window on, from a folder without the game's data, and
// with a video driver named on purpose. A start that cannot show the game
// says why in one line and ends with -1 before any record is touched.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "runtime/picture_sheets.h"
#include "support/child_process.h"
#include "support/fixture_files.h"
#include "support/headless_game.h"
#include "support/picture_files.h"
#include "support/silent_display.h"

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
        game.set = {{"XDG_RUNTIME_DIR", folder + "/run"}, {"SDL_AUDIODRIVER", "dummy"}};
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

    // The game, started with a video driver named on purpose, starts (it
    // writes config.dat with the defaults once the library has started),
    // and SIGTERM closes its window as the close button would: exit 0.
    void ExpectStartAndEndOnSigterm() {
        ASSERT_TRUE(WriteTextFile(gameFolder + "/screen.txt", "1 1\n"));
        const pid_t game = StartChild(Game({{"SDL_VIDEODRIVER", "offscreen"}}));
        ASSERT_GT(game, 0);
        const bool started = WaitForFile(gameFolder + "/config.dat", kHangSeconds);
        int status = 0;
        if (!started && WaitForChild(game, 0, &status))
            FAIL() << "ended with status " << status << ": " << ReadTextFile(folder + "/stderr.txt");
        if (!started) KillChild(game);
        ASSERT_TRUE(started);
        kill(game, SIGTERM);
        if (!WaitForChild(game, kHangSeconds, &status)) {
            KillChild(game);
            FAIL() << "SIGTERM did not end the game";
        }
        ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(ReadTextFile(gameFolder + "/config.dat"), "16 32 64 128 1 100 1 0 0 ");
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
    ExpectStartAndEndOnSigterm();
}

// A png/ that is there but from which not one picture can be read is as
// good as none: the same failed start, where a black window would open.
// Pictures whose header is whole but whose pixel data is damaged further in
// are no pictures either, however much of them reads well.
enum PictureTrouble {
    EmptyPng,
    PngUnreadable,
    PicturesUnreadable,
    NoPictureInTheFiles,
    DataGarbage,
    FlippedDataByte,
    EmptyDataChunks,
    CutAfterFirstDataChunk
};

// The damage each of the last four does to the game's own sheets.
PngDamage DamageOf(PictureTrouble trouble) {
    switch (trouble) {
        case DataGarbage: return PngDataGarbage;
        case FlippedDataByte: return PngFlippedDataByte;
        case EmptyDataChunks: return PngEmptyDataChunks;
        default: return PngCutAfterFirstDataChunk;
    }
}

// The game's own sheet `name`, from its generated data.
std::string GameSheet(const char* name) {
    return ReadTextFile(std::string(TARN_GAME_DIR) + "/png/" + name + ".g");
}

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
    const bool damaged = c.trouble >= DataGarbage;
    if (damaged) {
        // Sheets of several data chunks, so that a cut after the first loses pixels.
        for (const char* name : {"wall0", "title_back", "title_logo"}) {
            const std::string sheet = GameSheet(name);
            ASSERT_GE(CountPngDataChunks(sheet), 2) << name;
            ASSERT_TRUE(WriteTextFile(png + "/" + name + ".g", DamagePng(sheet, DamageOf(c.trouble))));
        }
    } else if (c.trouble != EmptyPng) {
        for (const char* name : {"wall0", "title_back", "font"}) {
            const std::string file = png + "/" + name + ".g";
            if (c.trouble == NoPictureInTheFiles) {
                ASSERT_TRUE(WriteTextFile(file, "no picture at all\n"));
            } else {
                ASSERT_TRUE(WriteSolidBmp(file, 64, 64, 200, 100, 50));
            }
            if (c.trouble == PicturesUnreadable) fs::permissions(file, fs::perms::none);
        }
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
                                           UnreadablePicturesCase{"NoPictureInTheFiles", NoPictureInTheFiles},
                                           UnreadablePicturesCase{"DataGarbage", DataGarbage},
                                           UnreadablePicturesCase{"FlippedDataByte", FlippedDataByte},
                                           UnreadablePicturesCase{"EmptyDataChunks", EmptyDataChunks},
                                           UnreadablePicturesCase{"CutAfterFirstDataChunk", CutAfterFirstDataChunk}),
                         [](const auto& info) { return std::string(info.param.name); });

// Damaged pictures among good ones are only missing: the start looks past
// them, the first of all among them, to the one good picture left at the end.
struct SomeDamagedCase {
    const char* name;
    bool (*damaged)(int sheet);  // by its place in the load order
};

class SomeDamagedPicturesTest : public GameProcessTest, public ::testing::WithParamInterface<SomeDamagedCase> {};

TEST_P(SomeDamagedPicturesTest, StillStart) {
    const std::string png = gameFolder + "/png";
    fs::create_directory(png);
    for (const char* sub : {"se", "bgm"})
        fs::create_directory_symlink(fs::path(TARN_GAME_DIR) / sub, fs::path(gameFolder) / sub);
    for (int i = 0; i < kPictureSheetCount; ++i) {
        const std::string name = kPictureSheets[i].name;
        const std::string file = png + "/" + name + ".g";
        if (GetParam().damaged(i)) {
            ASSERT_TRUE(WriteTextFile(file, DamagePng(GameSheet(name.c_str()), PngDataGarbage)));
        } else {
            fs::create_symlink(fs::path(TARN_GAME_DIR) / "png" / (name + ".g"), file);
        }
    }
    ExpectStartAndEndOnSigterm();
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, SomeDamagedPicturesTest,
    ::testing::Values(SomeDamagedCase{"TheFirst", [](int sheet) { return sheet == 0; }},
                      SomeDamagedCase{"AllButTheLast", [](int sheet) { return sheet < kPictureSheetCount - 1; }}),
    [](const auto& info) { return std::string(info.param.name); });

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

// No signal comes (a player who started the game from a menu sees nothing):
// some ten seconds on, the start says that its display does not answer.
TEST_F(GameProcessTest, ADisplayThatNeverAnswersEndsTheStartSayingSo) {
    SilentDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "every display number of :50..:59 is taken";
    PutGameData(LinkedData);
    ASSERT_TRUE(WriteTextFile(gameFolder + "/screen.txt", "1 1\n"));
    const std::set<std::string> before = GameFolderEntries();

    const auto started = std::chrono::steady_clock::now();
    const pid_t game = StartChild(Game({{"DISPLAY", display.Name()}}));
    ASSERT_GT(game, 0);
    if (!display.WaitForStuckClient(30000)) {
        KillChild(game);
        FAIL() << "the game never asked the display for its window: " << ReadTextFile(folder + "/stderr.txt");
    }
    const std::string said = EndedWithFailedStart(game, "the start still waits on a display that never answers");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    RecordProperty("seconds", std::to_string(seconds));
    EXPECT_NE(said.find("Tarn's Hollow cannot start: its display does not answer (DISPLAY=" + display.Name() +
                        ", no answer in 10 s)"),
              std::string::npos)
        << said;
    EXPECT_GE(seconds, 9.5) << "gave the display less time than it says";
    EXPECT_EQ(GameFolderEntries(), before);
}

}  // namespace
