// The recorded states of a playback: each part of the state shows in its own
// digest, a difference between two lines shows in the line after it, the
// text reads back as written, and the checker names the frames and the part
// where a golden replay's playback first differs from its states.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/items.h"
#include "combat/player.h"
#include "combat/player_shots.h"
#include "combat/stage_state.h"
#include "replay_playback.h"
#include "replay_states.h"
#include "support/child_process.h"
#include "support/disk_faults.h"
#include "support/headless_game.h"
#include "support/state_hash.h"

namespace {

// Each case pairs one change to the global game state with the single state part whose digest it
// must move; `part` indexes the same parts that HashStatePart and StatePartName take, from 0 to
// kStatePartCount - 1.
struct PartCase {
    const char* name;
    int part;
    std::function<void()> change;
};

// Each pool change also sets `active`, so the test cannot pass on a position alone. The changed
// slot (3, 7, 2, 5) is an arbitrary slot of its pool.
const PartCase kPartCases[] = {
    {"StageFrame", StatePartStage, [] { stageState.stageFrame += 1; }},
    {"Score", StatePartPlayer, [] { player.score += 10; }},
    {"ShipPosition", StatePartPlayer, [] { player.posX += 0.5; }},
    {"AnEnemy", StatePartEnemies, [] { enemyPool[3].active = 1; enemyPool[3].posY = 40; }},
    {"ABullet", StatePartBullets, [] { enemyBulletPool[7].active = 1; enemyBulletPool[7].posX = 12; }},
    {"AShot", StatePartShots, [] { playerShotPool[2].active = 1; playerShotPool[2].posY = 300; }},
    {"AnItem", StatePartItems, [] { itemPool[5].active = 1; itemPool[5].posY = 100.25; }},
};

class StatePartTest : public WorkFolderTest, public ::testing::WithParamInterface<PartCase> {};

// Every part is hashed before and after the change. Only the named part may differ, so a digest
// that also covers another part's data fails here, as does a whole-state hash that misses the
// change.
TEST_P(StatePartTest, AChangeShowsInItsPartAloneAndInTheWholeHash) {
    const PartCase& c = GetParam();
    uint64_t before[kStatePartCount];
    for (int part = 0; part < kStatePartCount; ++part) before[part] = HashStatePart(part);
    const uint64_t wholeBefore = HashGameState();
    c.change();
    for (int part = 0; part < kStatePartCount; ++part) {
        if (part == c.part) EXPECT_NE(HashStatePart(part), before[part]) << StatePartName(part);
        else EXPECT_EQ(HashStatePart(part), before[part]) << StatePartName(part);
    }
    EXPECT_NE(HashGameState(), wholeBefore);
}

INSTANTIATE_TEST_SUITE_P(Parts, StatePartTest, ::testing::ValuesIn(kPartCases),
                         [](const auto& info) { return std::string(info.param.name); });

class StatesRecorderTest : public WorkFolderTest {
protected:
    // Frames 1..frames of a run, with change() before the given frame.
    RecordedStates Record(long frames, long changedFrame = 0) {
        // An interval of 10: a state line after every tenth frame, plus one for what the last
        // frame left.
        StatesRecorder recorder(10);
        for (long frame = 1; frame <= frames; ++frame) {
            // The change is made before frame `changedFrame` runs, so it is first seen in the
            // state the previous frame left. Frame 0, the default, never occurs, so no change is
            // made.
            if (frame == changedFrame) player.posY += 1;
            recorder.Frame(frame);
        }
        // The play frames are derived as three fewer than the frames, so 35 frames give the 32
        // that the first test expects.
        recorder.Finish(frames, static_cast<int32_t>(frames - 3), player.score, stageState.stage);
        return recorder.states();
    }
};

TEST_F(StatesRecorderTest, ALineEveryIntervalAndOneForTheRest) {
    const RecordedStates states = Record(35);
    // For 35 frames: lines at 10, 20 and 30, then one for the end at 34, making four.
    ASSERT_EQ(states.lines.size(), 4u);
    EXPECT_EQ(states.lines[0].frame, 10);
    EXPECT_EQ(states.lines[2].frame, 30);
    EXPECT_EQ(states.lines[3].frame, 34);  // what the last frame left is the end's
    EXPECT_EQ(states.frames, 35);
    EXPECT_EQ(states.playFrames, 32);
}

TEST_F(StatesRecorderTest, AChangeBetweenTheLinesIsNamedByItsFramesAndPart) {
    const RecordedStates recorded = Record(35);
    // The state frame 13 left, seen before frame 14, is changed from there
    // on: frame 13's interval is frames 11 to 20.
    const RecordedStates played = Record(35, 14);
    // Every line from frame 20 on differs, but only the first differing line is named. Its
    // interval runs from one past the previous line's frame (10 + 1) to its own frame (20).
    const StatesDifference d = CompareStates(recorded, played);
    EXPECT_FALSE(d.same);
    EXPECT_EQ(d.firstFrame, 11);
    EXPECT_EQ(d.lastFrame, 20);
    EXPECT_EQ(d.parts, "player");
    EXPECT_NE(d.message.find("frames 11 to 20"), std::string::npos) << d.message;
}

TEST_F(StatesRecorderTest, ARunOfAnotherLengthDiffersAtItsEnd) {
    const RecordedStates recorded = Record(35);
    const StatesDifference d = CompareStates(recorded, Record(36));
    EXPECT_FALSE(d.same);
    EXPECT_EQ(d.parts, "the end of the run");
    EXPECT_EQ(d.firstFrame, 31);
    // Two recordings of the same run compare equal, so nothing frame-dependent outside the state
    // enters a digest.
    EXPECT_TRUE(CompareStates(recorded, Record(35)).same);
}

TEST_F(StatesRecorderTest, TheTextReadsBackAsWritten) {
    const RecordedStates states = Record(35, 7);
    RecordedStates read;
    std::string error;
    // The round trip must keep the interval and every line, including the one changed at frame 7.
    ASSERT_TRUE(ParseStates(FormatStates(states), &read, &error)) << error;
    EXPECT_EQ(read.interval, 10);
    EXPECT_TRUE(CompareStates(states, read).same);
    EXPECT_EQ(read.lines, states.lines);
}

struct BadStatesCase {
    const char* name;
    const char* text;
};

// A well-formed text has an `every` line, a `pools` line, one frame line per interval and a
// closing `end` line. Each case breaks exactly one of these, or the order of frames, or the sign
// of the interval.
const BadStatesCase kBadStates[] = {
    {"Empty", ""},
    {"NoEnd", "every 300\npools 4\n300 0 1 1 2 3 4 5 6 7\n"},
    {"NoInterval", "pools 4\n300 0 1 1 2 3 4 5 6 7\nend 301 300 0 1\n"},
    {"NoPoolStride", "every 300\n300 0 1 1 2 3 4 5 6 7\nend 301 300 0 1\n"},
    {"ADigestMissing", "every 300\npools 4\n300 0 1 1 2 3 4 5 6\nend 301 300 0 1\n"},
    {"FramesGoingBack", "every 300\npools 4\n600 0 1 1 2 3 4 5 6 7\n300 0 1 1 2 3 4 5 6 7\nend 601 600 0 1\n"},
    {"ALineAfterTheEnd", "every 300\npools 4\nend 301 300 0 1\n300 0 1 1 2 3 4 5 6 7\n"},
    {"ANegativeInterval", "every -5\npools 4\nend 301 300 0 1\n"},
};

class BadStatesTest : public ::testing::TestWithParam<BadStatesCase> {};

// A refusal must come with a reason in `error`; a false return with an empty error fails.
TEST_P(BadStatesTest, IsNoStatesFile) {
    RecordedStates states;
    std::string error;
    EXPECT_FALSE(ParseStates(GetParam().text, &states, &error));
    EXPECT_FALSE(error.empty());
}

INSTANTIATE_TEST_SUITE_P(Texts, BadStatesTest, ::testing::ValuesIn(kBadStates),
                         [](const auto& info) { return std::string(info.param.name); });

// The `.dat.gz` or `.dat` ending is replaced by `.states`, and the folder is kept.
TEST(StatesPath, IsBesideTheReplay) {
    EXPECT_EQ(StatesPathFor("tests/replays/a-b.dat.gz"), "tests/replays/a-b.states");
    EXPECT_EQ(StatesPathFor("x/replay1.dat"), "x/replay1.states");
}

// The checker against the states of the shortest golden replay, copied and
// one digest altered: it names the frames and the part.
class StatesCheckTest : public WorkFolderTest {
protected:
    // Runs the checker through the shell in the work folder, with both output streams in
    // check.txt. A checker that did not exit normally gives -1, which matches no expected code.
    int Check(const std::string& arguments) {
        const std::string command = std::string(TARN_REPLAY_CHECK) + " run.dat.gz --data " + TARN_GAME_DIR + " " +
                                    arguments + " > check.txt 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The golden's replay as run.dat.gz in the folder `to`.
    void CopyGolden(const std::string& to = ".") {
        // The replay is read in its golden form and written out again compressed. The states text
        // is kept as it stands, so later tests can compare a rewrite with it byte for byte.
        const std::string folder = std::string(TARN_SOURCE_DIR) + "/tests/replays/";
        std::string text;
        ASSERT_TRUE(ReadReplayText(folder + "arcade-original-guard-off.dat.gz", &text));
        ASSERT_TRUE(WriteCompressedText(to + "/run.dat.gz", text));
        states = ReadTextFile(folder + "arcade-original-guard-off.states");
        ASSERT_FALSE(states.empty());
        std::string error;
        ASSERT_TRUE(ParseStates(states, &recorded, &error)) << error;
        ASSERT_GE(recorded.lines.size(), 3u);
    }
    // The states with one digest changed: a rewrite has to write them.
    std::string StaleStates() const {
        // Flips the lowest bit of the bullets digest in the third line, so exactly one part of one
        // interval differs.
        RecordedStates altered = recorded;
        altered.lines[2].digests[StatePartBullets] ^= 1;
        return FormatStates(altered);
    }
    // The checker as a process of its own, to its end (far longer than a
    // playback of two thousand frames takes; a read that waits would never end).
    int CheckAlone(ChildProgram& checker, const std::vector<std::string>& arguments, std::string replay = "") {
        // The replay defaults to run.dat.gz in the work folder. The case in a subfolder passes its
        // own path.
        checker.program = TARN_REPLAY_CHECK;
        checker.arguments = {replay.empty() ? folder + "/run.dat.gz" : replay, "--data", TARN_GAME_DIR};
        checker.arguments.insert(checker.arguments.end(), arguments.begin(), arguments.end());
        checker.outputFile = folder + "/stdout.txt";
        checker.errorFile = folder + "/stderr.txt";
        return RunChildToItsEnd(checker, 60);
    }
    // Both output streams are joined, so an expected line is found whichever stream carries it.
    std::string Said() const { return ReadTextFile(folder + "/stdout.txt") + ReadTextFile(folder + "/stderr.txt"); }
    std::string states;
    RecordedStates recorded;
};

// Exit code 0 is a match and 1 is a mismatch. A rewrite succeeds even when the states changed, and
// it reports the first changed frame.
TEST_F(StatesCheckTest, AsRecordedPassesAndADigestChangedFailsNamingItsFramesAndPart) {
    CopyGolden();
    ASSERT_TRUE(WriteTextFile("run.states", states));
    EXPECT_EQ(Check(""), 0) << ReadTextFile("check.txt");

    RecordedStates altered = recorded;
    altered.lines[2].digests[StatePartBullets] ^= 1;
    ASSERT_TRUE(WriteTextFile("run.states", FormatStates(altered)));
    EXPECT_EQ(Check(""), 1);
    const std::string said = ReadTextFile("check.txt");
    const std::string frames = "frames " + std::to_string(recorded.lines[1].frame + 1) + " to " +
                               std::to_string(recorded.lines[2].frame) + ", in: bullets";
    EXPECT_NE(said.find(frames), std::string::npos) << said;

    // Written again from the playback, the states are the golden's own.
    EXPECT_EQ(Check("--write-states"), 0) << ReadTextFile("check.txt");
    EXPECT_NE(ReadTextFile("check.txt").find("states CHANGED from frame " + std::to_string(recorded.lines[1].frame + 1)),
              std::string::npos)
        << ReadTextFile("check.txt");
    // The rewrite reproduces the golden text exactly, so a second rewrite finds nothing to change.
    EXPECT_EQ(ReadTextFile("run.states"), states);
    EXPECT_EQ(Check("--write-states"), 0);
    EXPECT_NE(ReadTextFile("check.txt").find("states unchanged"), std::string::npos) << ReadTextFile("check.txt");
}

TEST_F(StatesCheckTest, NamedStatesThatAreNotThereOrNotStatesFail) {
    CopyGolden();
    // Exit code 2: a named states file that is not there is an error, not a pass without states.
    EXPECT_EQ(Check("--states missing.states"), 2);
    // With no `end` line this is no states file. Found beside the replay without being named, it
    // still fails with 2.
    ASSERT_TRUE(WriteTextFile("run.states", "every 300\npools 4\n"));
    EXPECT_EQ(Check(""), 2);
}

// What stands in place of the states: never waited on (a FIFO), never read
// whole (a device, a sparse file of gigabytes), said in a line before any
// playback, the thing left as it was.
struct NoStatesCase {
    const char* name;
    const char* standIn;  // a device to link to, or "fifo" or "huge"
    const char* said;
};

class StatesStandInTest : public StatesCheckTest, public ::testing::WithParamInterface<NoStatesCase> {};

TEST_P(StatesStandInTest, IsRefusedAtOnceWithALine) {
    const NoStatesCase& c = GetParam();
    CopyGolden();
    const std::string path = folder + "/run.states";
    if (std::string(c.standIn) == "fifo") {
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    } else if (std::string(c.standIn) == "huge") {
        ASSERT_TRUE(WriteTextFile(path, ""));
        // A sparse file of 2ull << 30 = 2147483648 bytes, which is the size the expected line
        // reports.
        std::filesystem::resize_file(path, 2ull << 30);
    } else {
        std::filesystem::create_symlink(c.standIn, path);
    }
    // The identity is taken before any run, and each of the four runs must leave it unchanged.
    const std::string before = FileIdentity(path);
    for (const bool named : {false, true}) {
        for (const bool rewrite : {false, true}) {
            ChildProgram checker;
            std::vector<std::string> arguments;
            if (named) arguments = {"--states", path};
            if (rewrite) arguments.push_back("--write-states");
            EXPECT_EQ(CheckAlone(checker, arguments), 2) << (named ? "named " : "") << (rewrite ? "rewrite " : "");
            EXPECT_NE(Said().find(path + ": cannot read the states (" + c.said), std::string::npos) << Said();
            EXPECT_EQ(FileIdentity(path), before);
        }
    }
}

// The expected text is matched as a prefix after the path. The size case expects the limit of
// 1048576 bytes to be named.
INSTANTIATE_TEST_SUITE_P(
    StandIns, StatesStandInTest,
    ::testing::Values(NoStatesCase{"Fifo", "fifo", "a FIFO, not a regular file)"},
                      NoStatesCase{"ZeroDevice", "/dev/zero", "a device, not a regular file)"},
                      NoStatesCase{"RandomDevice", "/dev/urandom", "a device, not a regular file)"},
                      NoStatesCase{"TwoGigabytes", "huge", "2147483648 bytes, more than the 1048576"}),
    [](const auto& info) { return std::string(info.param.name); });

// A rewrite of the states that cannot be done whole leaves them as they were,
// says so and fails; none is ever written through a link.
enum StatesWriteHazard {
    // Each hazard is set up in the test's switch. Only the last one is expected to end in a
    // successful rewrite.
    StatesOnAFullDisk,
    StatesInAReadOnlyFolder,
    StatesAreALink,
    ALinkWhereTheOldRewriteWroteFirst,  // run.states.new, pointing at a file outside
};

struct StatesWriteCase {
    const char* name;
    StatesWriteHazard hazard;
    int exitCode;
    const char* said;
};

class StatesWriteTest : public StatesCheckTest, public ::testing::WithParamInterface<StatesWriteCase> {};

TEST_P(StatesWriteTest, LeavesTheOldStatesWholeOrWritesTheNewWhole) {
    const StatesWriteCase& c = GetParam();
    // The replay and its states go in a subfolder of their own, so the disk can be mounted or the
    // permissions changed there without touching the work folder.
    const std::string replays = folder + "/replays", outside = folder + "/outside.txt";
    ASSERT_TRUE(std::filesystem::create_directory(replays));
    std::optional<SmallDisk> disk;
    if (c.hazard == StatesOnAFullDisk) {
        disk.emplace(replays, 64 << 10);
        // Some hosts cannot mount a disk, and then the case is skipped instead of failed.
        if (!disk->Ready()) GTEST_SKIP() << "no disk of its own can be mounted here";
    }
    CopyGolden(replays);
    const std::string path = replays + "/run.states";
    ASSERT_TRUE(WriteTextFile(outside, "outside"));
    // For the link case, the stale states go into the outside file, and run.states becomes a link
    // to it. In every other case, run.states is a regular file holding the stale states.
    ASSERT_TRUE(WriteTextFile(c.hazard == StatesAreALink ? outside : path, StaleStates()));
    ChildProgram checker;
    switch (c.hazard) {
    // The disk is filled only after the replay and the stale states are on it, so the rewrite is
    // the write that finds no room.
    case StatesOnAFullDisk: ASSERT_TRUE(disk->Fill()); break;
    case StatesInAReadOnlyFolder:
        // Permissions do not stop root, so without another user to run as there is nothing to
        // test.
        if (!MakeReadOnlyForChild(&checker, folder, replays))
            GTEST_SKIP() << "run as root with no other user to become";
        break;
    case StatesAreALink: std::filesystem::create_symlink(outside, path); break;
    case ALinkWhereTheOldRewriteWroteFirst: std::filesystem::create_symlink(outside, path + ".new"); break;
    }
    const std::string outsideBefore = ReadTextFile(outside);
    // The names in the folder are recorded so that no leftover part-written file, and no removed
    // one, goes unnoticed.
    const std::string names = NamesEndingWith(replays, "");
    const std::string before = FileIdentity(path);

    const int code = CheckAlone(checker, {"--states", path, "--write-states"}, replays + "/run.dat.gz");
    // Owner permissions are given back before any check, so the folder can be written again after
    // a failed expectation too.
    std::filesystem::permissions(replays, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    EXPECT_EQ(code, c.exitCode) << Said();
    EXPECT_NE(Said().find(c.said), std::string::npos) << Said();
    // No case may write through a link to the outside file.
    EXPECT_EQ(ReadTextFile(outside), outsideBefore);
    EXPECT_EQ(NamesEndingWith(replays, ""), names);
    // The only success is the case with the link at run.states.new. There the rewritten states
    // must be the golden's own, while the outside file and the folder's names stay as they were.
    // Every failure leaves the same file at the path.
    if (c.exitCode == 0) {
        EXPECT_EQ(ReadTextFile(path), states);
    } else {
        EXPECT_EQ(FileIdentity(path), before);
    }
}

// Every failure exits with 2 and says the states are as they were, or that the link was left
// alone. The link at the `.new` name neither stops the rewrite nor receives it.
INSTANTIATE_TEST_SUITE_P(
    Hazards, StatesWriteTest,
    ::testing::Values(
        StatesWriteCase{"FullDisk", StatesOnAFullDisk, 2, "(No space left on device): the states are as they were"},
        StatesWriteCase{"ReadOnlyFolder", StatesInAReadOnlyFolder, 2, "(Permission denied): the states are as they were"},
        StatesWriteCase{"StatesAreALink", StatesAreALink, 2, "(a link, not a regular file: left as it is)"},
        StatesWriteCase{"ALinkAtTheOldPartName", ALinkWhereTheOldRewriteWroteFirst, 0, "states CHANGED from frame"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
