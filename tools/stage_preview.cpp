// Plays a stage as a training run in a real window, uncapped, with SHOT held,
// the ship steered under its target and kept untouchable, and holds the
// game still at the moments asked for while a command takes the picture, for
// looking at a stage's waves, its mid-boss and its boss in a fight:
//   stage_preview GAME_FOLDER STAGE DIFFICULTY CAPTURE MOMENT...
// A MOMENT is an in-game frame (2400), or a mid-boss (m) or boss (b) phase
// and a phase timer in it (m1+300, b3+500). CAPTURE is a shell command run
// at each moment with %s replaced by the moment, say
// "import -window root /tmp/shot-%s.png" under Xvfb. The run ends after the
// last moment or at the stage clear.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "combat/enemy.h"
#include "combat/player.h"
#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "runtime/input.h"
#include "preview_window.h"
#include "support/pilot_steering.h"

namespace {

struct Moment {
    std::string name;
    long frame = -1;          // an in-game frame, or
    int32_t enemyClass = -1;  // a mid-boss or boss ...
    int32_t phase = 0;        // ... in this phase ...
    int32_t phaseTimer = 0;   // ... at this phase timer
    bool taken = false;
};

bool ParseMoment(const char* text, Moment* moment) {
    moment->name = text;
    if (text[0] == 'm' || text[0] == 'b') {
        moment->enemyClass = text[0] == 'm' ? EnemyClassMidBoss : EnemyClassBoss;
        return std::sscanf(text + 1, "%d+%d", &moment->phase, &moment->phaseTimer) == 2;
    }
    return std::sscanf(text, "%ld", &moment->frame) == 1;
}

const Enemy* FindBossOfClass(int32_t enemyClass) {
    for (const Enemy& e : enemyPool)
        if (e.active == 1 && e.enemyClass == enemyClass) return &e;
    return nullptr;
}

bool MomentHasCome(const Moment& moment, long frame) {
    if (moment.frame >= 0) return frame == moment.frame;
    const Enemy* boss = FindBossOfClass(moment.enemyClass);
    return boss != nullptr && boss->phase == moment.phase && boss->phaseTimer == moment.phaseTimer;
}

int32_t PilotWord() { return InputBitButton0 | SteerShipUnder(PickPilotTargetX()); }  // SHOT held

// The command with every %s replaced by the moment's name.
std::string MakeCaptureCommand(const std::string& pattern, const std::string& name) {
    std::string command;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's') {
            command += name;
            ++i;
        } else {
            command += pattern[i];
        }
    }
    return command;
}

// Frames the game stands still before the picture is taken, so the window
// surely shows the moment.
constexpr int kHoldFrames = 4;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: stage_preview GAME_FOLDER STAGE DIFFICULTY OUT_PREFIX MOMENT...\n");
        return 2;
    }
    const int32_t stage = std::atoi(argv[2]);
    const int32_t difficulty = std::atoi(argv[3]);
    const std::string capture = argv[4];
    std::vector<Moment> moments;
    for (int i = 5; i < argc; ++i) {
        Moment moment;
        if (!ParseMoment(argv[i], &moment)) {
            std::fprintf(stderr, "not a moment: %s\n", argv[i]);
            return 2;
        }
        moments.push_back(moment);
    }
    // The pictures are read from the game folder; nothing is written there.
    if (chdir(argv[1]) != 0) {
        std::perror(argv[1]);
        return 2;
    }

    if (!OpenPreviewGame(0, WeaponKindTrace, 3)) return 1;
    stageState.trainingMode = 1;
    stageState.stage = stage;
    stageState.difficulty = difficulty;
    // From here the pilot's word is the input, in the real window.
    platformSeams.headless = 1;
    long frame = -1;
    size_t taken = 0;
    Moment* holding = nullptr;
    int held = 0;
    platformSeams.onPump = [&]() {
        player.invincibleTimer = 1000;  // nothing ends the run early
        if (holding != nullptr) {
            if (++held < kHoldFrames) return 0;
            const int result = std::system(MakeCaptureCommand(capture, holding->name).c_str());
            std::printf("%s on frame %ld: %s\n", holding->name.c_str(), frame, result == 0 ? "taken" : "capture failed");
            std::fflush(stdout);
            holding = nullptr;
            gameFrozen = 0;
            return taken == moments.size() ? 1 : 0;
        }
        ++frame;
        for (Moment& moment : moments) {
            if (moment.taken || !MomentHasCome(moment, frame)) continue;
            moment.taken = true;
            ++taken;
            // Still from the next frame on: the window keeps showing this one.
            holding = &moment;
            held = 0;
            gameFrozen = 1;
            break;
        }
        platformSeams.inputWord = PilotWord();
        return stageClearPanel.stageClear == 1 && holding == nullptr ? 1 : 0;
    };
    RunGameScene();
    ShutDownLibrary();
    return 0;
}
