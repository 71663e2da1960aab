// Records the golden replays of tests/replays/ (a development tool): each run
// is played from process start through the real front end by scripted input
// words (the title, the selects, the game, the continue screen, GAME OVER
// and RESULT's save into the first slot), headless with null drawing. In
// the game a pilot steers from the game state: it dodges the bullets and
// bodies it sees coming, lines up under the enemy it shoots, bombs on its
// run's frames and, from its run's give-up frame, flies into the bullets
// until the game is over. The saved slot file is written out gzip-compressed.
//
//   replay_record --list
//   replay_record NAME FILE [--data GAMEFOLDER]     one run into FILE
//   replay_record --all FOLDER [--data GAMEFOLDER]  every run, FOLDER/NAME.dat.gz
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "combat/continue_pause.h"
#include "combat/enemy.h"
#include "combat/enemy_bullets.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "frontend/replay.h"
#include "platform/headless.h"
#include "autoplay_pilot.h"
#include "autoplay_route.h"
#include "replay_playback.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "runtime/win_main.h"

namespace {

struct RecordedRun {
    const char* name;
    int training;        // 1: stage 1 from STAGE SELECT, else ARCADE
    int difficulty;
    int weapon;
    int autoGuard;
    int buttons[3];      // SHOT, BOMB, FULL AUTO masks in config.dat
    int colors[2];       // ship and bullet colour in config.dat
    int giveUpFrame;     // frame of play from which the pilot seeks the bullets; -1 never
    int bombFrames[2];   // frames of play on which BOMB is pressed; -1 none
    const char* what;
};

constexpr int kShot = InputBitButton0, kBomb = InputBitButton1, kAuto = InputBitButton2;

// Every ARCADE run ends in stage 1: it loses its lives (after AUTO GUARD has
// spent the bombs, where it is on) and refuses the continue.
constexpr RecordedRun kRuns[] = {
    {"arcade-heaven-trace", 0, 0, 0, 1, {kShot, kBomb, kAuto}, {0, 0}, 5800, {1200, -1},
     "HEAVEN, TRACE: the waves, MidBoss1 and Boss1, given up in the boss fight"},
    {"arcade-heaven-formation", 0, 0, 1, 1, {kShot, kBomb, kAuto}, {1, 2}, 5600, {2600, -1},
     "HEAVEN, FORMATION, red ship and blue bullets: given up early in the boss fight"},
    {"arcade-original-trace", 0, 1, 0, 1, {kShot, kBomb, kAuto}, {0, 0}, 6000, {900, 3000},
     "ORIGINAL, TRACE, two bombs: given up in the boss fight"},
    {"arcade-original-formation", 0, 1, 1, 1, {kShot, kBomb, kAuto}, {2, 1}, 4000, {1500, -1},
     "ORIGINAL, FORMATION, orange ship and violet bullets: given up after the mid-boss"},
    {"arcade-hell-trace", 0, 2, 0, 1, {kShot, kBomb, kAuto}, {0, 3}, 5800, {2000, -1},
     "HELL, TRACE, red bullets: given up in the boss fight"},
    {"arcade-hell-formation", 0, 2, 1, 1, {kBomb, kShot, kAuto}, {3, 0}, 3000, {700, -1},
     "HELL, FORMATION, black ship, SHOT on X and BOMB on Z: given up after the mid-boss"},
    {"arcade-doom-trace", 0, 3, 0, 1, {kShot, kBomb, kAuto}, {4, 2}, 5900, {1800, -1},
     "DOOM, TRACE, gold ship and blue bullets: given up in the boss fight"},
    {"arcade-doom-formation", 0, 3, 1, 1, {kShot, kBomb, kAuto}, {0, 0}, 2500, {-1, -1},
     "DOOM, FORMATION, no bomb by hand: given up at the mid-boss"},
    {"arcade-original-guard-off", 0, 1, 0, 0, {kShot, kBomb, kAuto}, {0, 0}, 1600, {600, -1},
     "ORIGINAL, TRACE, AUTO GUARD off: every life lost at the mid-boss"},
    {"training-stage1", 1, 1, 1, 1, {kShot, kBomb, kAuto}, {0, 0}, -1, {2400, -1},
     "STAGE SELECT stage 1, ORIGINAL, FORMATION: Boss1 beaten and the stage cleared"},
};

const RecordedRun* FindRun(const std::string& name) {
    for (const RecordedRun& run : kRuns)
        if (name == run.name) return &run;
    return nullptr;
}

// --- The pilot -------------------------------------------------------------

struct SeenHazard {
    double left, top, right, bottom, velX, velY;
};

// Looked ahead this many frames; nearer frames weigh more.
constexpr int kLookAhead = 12;
// Gaps under this many pixels cost more the smaller they are.
constexpr double kComfortGap = 14;

struct ScriptedPilot {
    const RecordedRun* run;
    SeenHazard hazards[3000];
    int hazardCount = 0;

    void GatherHazards() {
        hazardCount = 0;
        for (const EnemyBullet& b : enemyBulletPool) {
            if (b.active != 1 || b.bulletKind == EnemyBulletKindRingCarrier) continue;
            if (hazardCount < 3000) hazards[hazardCount++] = {b.hitLeft, b.hitTop, b.hitRight, b.hitBottom, b.velX, b.velY};
        }
        for (const Enemy& e : enemyPool) {
            if (e.active != 1 || e.intangible != 0) continue;
            if (e.enemyType == EnemyTypeHeavyTank || e.enemyType == EnemyTypeGroundCannon ||
                e.enemyType == EnemyTypeLightTank)
                continue;
            for (int box = 0; box < 4; ++box) {
                if (e.hitRight[box] <= e.hitLeft[box] || e.hitBottom[box] <= e.hitTop[box]) continue;
                if (hazardCount < 3000)
                    hazards[hazardCount++] = {e.hitLeft[box], e.hitTop[box], e.hitRight[box], e.hitBottom[box],
                                              e.velX, e.velY};
            }
        }
    }

    // Where the hit centre is after k frames of holding (dx, dy), with the
    // ship's own bounds rule.
    void Fly(int dx, int dy, double speed, int frames, double* x, double* y) const {
        double px = player.posX, py = player.posY;
        for (int k = 0; k < frames; ++k) StepShip(dx, dy, speed, &px, &py);
        *x = px + player.width / 2;
        *y = py + player.height / 2 - 4;
    }

    double Danger(int dx, int dy, double speed) const {
        double cost = 0;
        for (int k = 1; k <= kLookAhead; ++k) {
            double x, y;
            Fly(dx, dy, speed, k, &x, &y);
            double nearest = 1e9;
            for (int h = 0; h < hazardCount; ++h) {
                const SeenHazard& z = hazards[h];
                const double t = k - 1;  // the bullets move after the ship's test
                const double gapX = std::fmax(z.left + z.velX * t - (x + 1), (x - 1) - (z.right + z.velX * t));
                const double gapY = std::fmax(z.top + z.velY * t - (y + 1), (y - 1) - (z.bottom + z.velY * t));
                nearest = std::fmin(nearest, std::fmax(gapX, gapY));
            }
            if (nearest <= 0.5) cost += 1e6 / k;
            else if (nearest < kComfortGap) cost += (kComfortGap - nearest) * (kComfortGap - nearest) / k;
        }
        return cost;
    }

    // The enemy to line up under: a boss or mid-boss first, else the nearest above.
    double TargetX() const {
        double best = 320, bestScore = -1e9;
        for (const Enemy& e : enemyPool) {
            if (e.active != 1 || e.screenState != EnemyScreenStateOnScreen || e.intangible != 0) continue;
            if (e.centerY > player.centerY - 60) continue;
            double score = e.centerY + (e.enemyClass != EnemyClassRegular ? 10000 : 0);
            if (score > bestScore) {
                bestScore = score;
                best = e.centerX;
            }
        }
        return best;
    }

    // The nearest harm, to fly into when giving up.
    bool NearestHazard(double* x, double* y) const {
        double best = 1e18;
        for (int h = 0; h < hazardCount; ++h) {
            const SeenHazard& z = hazards[h];
            double cx = (z.left + z.right) / 2, cy = (z.top + z.bottom) / 2;
            double d = (cx - player.hitCenterX) * (cx - player.hitCenterX) + (cy - player.hitCenterY) * (cy - player.hitCenterY);
            if (d < best) {
                best = d;
                *x = cx;
                *y = cy;
            }
        }
        return best < 1e18;
    }

    int Steer(int frame) {
        const int shot = run->buttons[0], bomb = run->buttons[1], fullAuto = run->buttons[2];
        int word = fullAuto;
        // SHOT held for a stretch now and then: the stronger volley on DOOM and the slow mode.
        const bool shotHeld = frame % 400 >= 300;
        if (shotHeld) word |= shot;
        for (int bombFrame : run->bombFrames)
            if (bombFrame >= 0 && frame >= bombFrame && frame < bombFrame + 3) word |= bomb;
        if (player.alive != 1 || player.entered != 1 || player.respawnTimer > 0) return word;

        GatherHazards();
        const bool slow = player.bombActive == 1 || (shotHeld && player.shotHeldFrames + 1 >= 20);
        const double speed = slow ? 2.0 : 4.0;
        const bool givingUp = run->giveUpFrame >= 0 && frame >= run->giveUpFrame;
        double aimX = TargetX(), aimY = 390;
        if (givingUp && !NearestHazard(&aimX, &aimY)) aimY = 200;

        int bestDx = 0, bestDy = 0;
        double bestCost = 1e18, bestDanger = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                double x, y;
                Fly(dx, dy, speed, givingUp ? 1 : kLookAhead, &x, &y);
                double danger = givingUp ? 0 : Danger(dx, dy, speed);
                double cost = danger + (givingUp ? 1.0 : 0.02) * std::fabs(x - aimX) +
                              (givingUp ? 1.0 : 0.01) * std::fabs(y - aimY);
                if (cost < bestCost) {
                    bestCost = cost;
                    bestDanger = danger;
                    bestDx = dx;
                    bestDy = dy;
                }
            }
        if (bestDx < 0) word |= InputBitLeft;
        if (bestDx > 0) word |= InputBitRight;
        if (bestDy < 0) word |= InputBitUp;
        if (bestDy > 0) word |= InputBitDown;
        // Without AUTO GUARD the pilot bombs what it cannot dodge.
        if (!givingUp && run->autoGuard == 0 && bestDanger >= 1e6 / 3 && player.bombs > 0) word |= bomb;
        return word;
    }
};

// --- The route through the front end ------------------------------------------

struct Route {
    const RecordedRun* run;
    ScriptedPilot pilot;
    SceneFrames frames;
    bool resultSeen = false;
    bool done = false;

    int Input(int32_t now) {
        const int f = frames.Next(now);
        const int shot = run->buttons[0];
        if (f < 0) return 0;
        switch (now) {
            case SceneTitle:
                // Past the prompt, down to STAGE SELECT for training, then SHOT.
                return (f == 30 || f >= 120 ? shot : 0) | Taps(f, 40, run->training, InputBitDown);
            case SceneStageSelect: return f >= 100 ? shot : 0;  // stage 1
            case SceneDifficultySelect: {
                // The cursor starts on ORIGINAL.
                const int rows = run->difficulty - DifficultyOriginal;
                return Taps(f, 10, rows < 0 ? -rows : rows, rows < 0 ? InputBitUp : InputBitDown, 15) |
                       (f >= 100 ? shot : 0);
            }
            case SceneWeaponSelect: return Taps(f, 10, run->weapon, InputBitRight, 15) | (f >= 100 ? shot : 0);
            case SceneGame: return GameInput(shot);
            case SceneGameOver: return f == 125 ? shot : 0;
            // The first slot, where the cursor starts, with a fresh SHOT.
            case SceneResult: resultSeen = true; return f == 150 ? shot : 0;
            default: return 0;
        }
    }

    int GameInput(int shot) {
        // The continue screen: release, DOWN to NO, then a fresh SHOT.
        if (continueScreen.active == 1 && continueScreen.frameCount >= 90) {
            const int shown = continueScreen.frameCount - 90;
            if (shown == 10) return InputBitDown;
            if (shown >= 30 && shown < 33) return shot;
            return 0;
        }
        return pilot.Steer(currentReplay.frameIndex);
    }
};

// Runs one recording in this process; 0 when the run was saved into FILE.
int RecordRun(const RecordedRun& run, const std::string& outFile, const std::string& data) {
    const std::string folder = MakeScratchFolder(data);
    if (folder.empty()) return 2;
    std::filesystem::current_path(folder);
    std::ofstream("config.dat") << run.buttons[0] << "\n" << run.buttons[1] << "\n" << run.buttons[2] << "\n"
                                << 128 << "\n" << run.autoGuard << "\n100\n1\n" << run.colors[0] << "\n"
                                << run.colors[1] << "\n";

    platformSeams.headless = 1;
    platformSeams.nullDrawing = 1;
    platformSeams.virtualClock = 1;
    platformSeams.soundFont = "none";
    static Route route;
    route.run = &run;
    route.pilot.run = &run;
    long pumps = 0;
    int32_t endScore = 0, endStage = 0, endMisses = 0, endFrames = 0;
    int32_t playedDifficulty = -1, playedWeapon = -1, playedTraining = -1;
    // What the run went through, for the listing.
    int bombsLaunched = 0, guards = 0, lastBombs = -1, lastBombActive = 0;
    int32_t midBossFrame = -1, bossFrame = -1, bossDeathFrame = -1, hitsBeforeGivingUp = 0;
    int32_t lastHitCount = 0, midBossGoneFrame = -1;
    platformSeams.onPump = [&]() -> int {
        if (++pumps > 400000) return 1;
        if (scene == SceneGame) {
            endScore = player.score;
            endStage = stageState.stage;
            endMisses = player.missCount;
            endFrames = currentReplay.frameIndex;
            playedDifficulty = stageState.difficulty;
            playedWeapon = player.weapon;
            playedTraining = stageState.trainingMode;
            if (lastBombs >= 0 && player.bombs < lastBombs) {
                if (player.bombActive == 1 && lastBombActive == 0) ++bombsLaunched;
                else ++guards;
            }
            const int32_t hitCount = player.missCount + guards;
            if (hitCount > lastHitCount && (run.giveUpFrame < 0 || currentReplay.frameIndex < run.giveUpFrame))
                hitsBeforeGivingUp += hitCount - lastHitCount;
            lastHitCount = hitCount;
            lastBombs = player.bombs;
            lastBombActive = player.bombActive;
            bool midBossHere = false;
            for (const Enemy& e : enemyPool) {
                if (e.active != 1) continue;
                if (e.enemyType == EnemyTypeMidBoss1) midBossHere = true;
                if (e.enemyType == EnemyTypeMidBoss1 && midBossFrame < 0) midBossFrame = currentReplay.frameIndex;
                if (e.enemyType == EnemyTypeBoss1 && bossFrame < 0) bossFrame = currentReplay.frameIndex;
                if (e.enemyType == EnemyTypeBoss1 && e.phase == EnemyPhaseDeath && bossDeathFrame < 0) {
                    bossDeathFrame = currentReplay.frameIndex;
                }
            }
            if (midBossFrame >= 0 && !midBossHere && midBossGoneFrame < 0) midBossGoneFrame = currentReplay.frameIndex;
        }
        // Saved and gone on: to the ranking after ARCADE, to STAGE SELECT after training.
        if (route.resultSeen && scene != SceneResult) return 1;
        platformSeams.inputWord = route.Input(scene);
        return 0;
    };
    WinMain();

    std::string text;
    const bool saved = route.resultSeen && ReadReplayText("Replay/replay1.dat", &text);
    std::filesystem::current_path("/");
    RemoveScratchFolder(folder);
    if (!saved) {
        std::fprintf(stderr, "%s: the run was not saved (it ended in scene %d)\n", run.name, scene);
        return 1;
    }
    if (playedDifficulty != run.difficulty || playedWeapon != run.weapon || playedTraining != run.training) {
        std::fprintf(stderr, "%s: the selects chose difficulty %d, weapon %d, training %d\n", run.name,
                     playedDifficulty, playedWeapon, playedTraining);
        return 1;
    }
    if (!WriteCompressedText(outFile, text)) {
        std::fprintf(stderr, "%s: cannot write %s\n", run.name, outFile.c_str());
        return 1;
    }
    std::printf("%-26s %5d frames of play, score %8d, misses %d, bombs %d, guards %d (%d hits before giving up), "
                "MidBoss1 %d-%d, Boss1 at %d, Boss1 dies at %d\n",
                run.name, endFrames, endScore, endMisses, bombsLaunched, guards, hitsBeforeGivingUp, midBossFrame,
                midBossGoneFrame, bossFrame, bossDeathFrame);
    return 0;
}

// Each run in a process of its own: the game's globals start fresh.
int RecordInChild(const RecordedRun& run, const std::string& outFile, const std::string& data) {
    std::fflush(stdout);
    pid_t child = fork();
    if (child < 0) return 2;
    if (child == 0) {
        int code = RecordRun(run, outFile, data);
        std::fflush(stdout);
        _exit(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}

int Usage(const char* self) {
    std::fprintf(stderr, "usage: %s --list | NAME FILE | --all FOLDER  [--data GAMEFOLDER]\n", self);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string data = DefaultGameFolder();
    std::string args[2];
    int count = 0;
    bool all = false, list = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--data") && i + 1 < argc) data = argv[++i];
        else if (!std::strcmp(argv[i], "--all")) all = true;
        else if (!std::strcmp(argv[i], "--list")) list = true;
        else if (count < 2) args[count++] = argv[i];
        else return Usage(argv[0]);
    }
    data = std::filesystem::absolute(data).string();
    if (list) {
        for (const RecordedRun& run : kRuns) std::printf("%-28s %s\n", run.name, run.what);
        return 0;
    }
    if (all) {
        if (count != 1) return Usage(argv[0]);
        const std::string folder = std::filesystem::absolute(args[0]).string();
        int failures = 0;
        for (const RecordedRun& run : kRuns)
            if (RecordInChild(run, folder + "/" + run.name + ".dat.gz", data) != 0) ++failures;
        return failures == 0 ? 0 : 1;
    }
    if (count != 2) return Usage(argv[0]);
    const RecordedRun* run = FindRun(args[0]);
    if (!run) {
        std::fprintf(stderr, "no run named %s (see --list)\n", args[0].c_str());
        return 2;
    }
    return RecordRun(*run, std::filesystem::absolute(args[1]).string(), data);
}
