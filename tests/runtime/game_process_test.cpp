// The built game started as a player starts it, a process of its own: with
// no display to open a window on, from a folder without the game's data, and
// with a video driver named on purpose. A start that cannot show the game
// says why in one line and ends with -1 before any record is touched.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/headless_game.h"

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
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(gameFolder))
            names.insert(fs::relative(entry.path(), gameFolder).string());
        return names;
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
    int status = 0;
    if (!WaitForChild(game, 20, &status)) {
        KillChild(game);
        FAIL() << "the game went on without a window anyone could see";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 255);  // -1

    const std::string said = ReadTextFile(folder + "/stderr.txt");
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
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
    const bool started = WaitForFile(gameFolder + "/config.dat", 60);
    int status = 0;
    if (!started && WaitForChild(game, 0, &status))
        FAIL() << "ended with status " << status << ": " << ReadTextFile(folder + "/stderr.txt");
    if (!started) KillChild(game);
    ASSERT_TRUE(started);
    // The signal closes the window as the close button would.
    kill(game, SIGTERM);
    if (!WaitForChild(game, 20, &status)) {
        KillChild(game);
        FAIL() << "SIGTERM did not end the game";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadTextFile(gameFolder + "/config.dat"), "16 32 64 128 1 100 1 0 0 ");
}

}  // namespace
