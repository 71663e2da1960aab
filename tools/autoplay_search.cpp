#include "autoplay_search.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "autoplay_branches.h"
#include "autoplay_pilot.h"
#include "combat/enemy.h"
#include "combat/player.h"
#include "combat/stage_flow.h"
#include "combat/stage_state.h"
#include "frontend/replay.h"
#include "platform/headless.h"
#include "runtime/scene.h"
#include "support/state_hash.h"

namespace {

Pilot pilot;

// A boss's hit point is worth this many points of score: the sooner its bars
// are emptied, the more they pay and the shorter the fight.
constexpr double kBarPointWorth = 20;

// The first steps the plain search plays, of the eighteen.
constexpr size_t kLikeliestSteps = 6;

// Ties are broken by a draw from the seed, the frame and the effort: the
// same settings find the same run, another seed another.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

double Draw(uint64_t seed, int index, int effort, int branch) {
    const uint64_t bits = Mix(seed ^ Mix(static_cast<uint64_t>(index) * 1000003u + effort * 7919u + branch));
    return (bits >> 11) * (1.0 / 9007199254740992.0);
}

// The bars of the bosses and mid-bosses on the field: what a branch takes
// off them is its progress against them (a timed-out bar is no progress).
struct BarWatch {
    static constexpr int kMax = 16;
    int32_t serial[kMax], phase[kMax], hitPoints[kMax];
    int count = 0;

    static int32_t Bar(int32_t phase) {
        return phase >= EnemyPhaseAttack1 && phase <= EnemyPhaseAttack4 && phase % 2 == 1 ? (phase - 1) / 2 : -1;
    }

    void Start() {
        count = 0;
        for (const Enemy& e : enemyPool) {
            if (e.active != 1 || e.enemyClass == EnemyClassRegular || count >= kMax) continue;
            const int32_t bar = Bar(e.phase);
            if (bar < 0) continue;
            serial[count] = e.serial;
            phase[count] = e.phase;
            hitPoints[count] = e.phaseHitPoints[bar];
            ++count;
        }
    }

    int32_t Damage() const {
        int32_t damage = 0;
        for (int i = 0; i < count; ++i) {
            int32_t left = 0;  // gone, or past the bar: all of it
            for (const Enemy& e : enemyPool) {
                if (e.active != 1 || e.serial != serial[i]) continue;
                if (e.timedOut == 1) left = hitPoints[i];
                else if (e.phase == phase[i]) left = std::max(e.phaseHitPoints[Bar(e.phase)], 0);
                break;
            }
            damage += std::max(hitPoints[i] - left, 0);
        }
        return damage;
    }
};

// --- Inside a branch ----------------------------------------------------------

struct BranchRun {
    BranchPlan plan;
    SearchSettings settings;
    int32_t startIndex = 0;
    int32_t startScore = 0, startPower = 0, startBombs = 0, startStage = 0;
    long pumps = 0;
    int tailMove = kStill, tailFrom = -1;
    ShipWatch watch;
    BarWatch bars;
    BranchOutcome outcome;
};

BranchRun branch;

int LastShot() { return branch.plan.steps[branch.plan.stepCount - 1].shot; }

int BranchWord(int played) {
    const BranchPlan& plan = branch.plan;
    const int stepIndex = played / branch.settings.step;
    if (stepIndex < plan.stepCount) return StepWord(plan.steps[stepIndex], branch.settings);
    BranchStep tail = plan.steps[plan.stepCount - 1];
    tail.bomb = 0;
    if (plan.tail == BranchTailStill) tail.move = kStill;
    if (plan.tail == BranchTailPilot) {
        // The pilot thinks again every other frame of play: enough to judge the step.
        if (played != branch.tailFrom && played % 2 == 0 && player.alive == 1) {
            pilot.GatherHazards();
            branch.tailMove = pilot.ChooseMove(tail.shot != 0);
            branch.tailFrom = played;
        }
        tail.move = branch.tailMove;
    }
    return StepWord(tail, branch.settings);
}

[[noreturn]] void EndBranch() {
    BranchOutcome& o = branch.outcome;
    o.played = currentReplay.frameIndex - branch.startIndex;
    o.frames = static_cast<int32_t>(branch.pumps);
    o.scoreGain = player.score - branch.startScore;
    o.powerGain = player.power - branch.startPower;
    o.bombsGain = player.bombs - branch.startBombs;
    o.stageGain = stageState.stage - branch.startStage;
    o.stageCleared = stageClearPanel.stageClear;
    o.barDamage = branch.bars.Damage();
    if (o.hitAt < 0 && scene == SceneGame && player.alive == 1) {
        pilot.GatherHazards();
        o.endDanger = pilot.LeastDanger(LastShot() != 0);
    }
    FinishBranch(&o, sizeof o);
}

// --- Choosing -------------------------------------------------------------------

// Unhurt first (a later hit before an earlier one), then what was gained.
double Value(const BranchOutcome& o) {
    double value = 0;
    if (o.hitAt >= 0) value -= 1e13 - o.hitAt * 1e10 + (o.lifeLost ? 1e9 : 0);
    value += o.scoreGain + kBarPointWorth * o.barDamage + 20000.0 * o.powerGain + 30000.0 * o.bombsGain;
    value += 1e8 * (o.stageGain + o.leftScene + o.stageCleared);
    value -= 20.0 * std::fmin(o.endDanger, 4e6);
    return value;
}

int LookAhead(const SearchSettings& s, int effort) {
    const int level = std::min(effort, 3);
    return s.horizon + level * s.horizon / 2;
}

BranchPlan FirstStep(int move, int shot, int horizon, int tail) {
    BranchPlan plan;
    plan.steps[0] = {move, shot, 0};
    plan.tail = tail;
    plan.horizon = horizon;
    return plan;
}

// The eighteen first steps (every move, with SHOT or without), best first
// as the quick pilot sees them: a branch's copy of the game costs more than
// its frames, so the plain search plays only the likeliest few.
std::vector<BranchStep> RankFirstSteps() {
    pilot.GatherHazards();
    const int shotNow = player.shotHold > 0 ? 1 : 0;
    struct Ranked {
        BranchStep step;
        double cost;
    };
    std::vector<Ranked> ranked;
    for (int shot = 0; shot <= 1; ++shot) {
        double danger[kMoveCount];
        pilot.Dangers(shot != 0, danger);
        for (int move = 0; move < kMoveCount; ++move) {
            // Changing the SHOT button's state costs a little: slow mode comes 20 frames late.
            const double cost = danger[move] + (shot != shotNow ? 50 : 0) + (move == kStill ? 0 : 1);
            ranked.push_back({{move, shot, 0}, cost});
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) { return a.cost < b.cost; });
    std::vector<BranchStep> steps;
    for (const Ranked& r : ranked) steps.push_back(r.step);
    return steps;
}

// The branches of a decision: the plain search tries the likeliest first
// steps to the pilot; harder searches every first step with three tails,
// and then longer ways out drawn at random.
std::vector<BranchPlan> BuildPlans(const SearchSettings& s, int effort, int index,
                                   const std::vector<BranchStep>& ranked, size_t from, size_t count) {
    std::vector<BranchPlan> plans;
    const int level = std::min(effort, 3);
    const int horizon = LookAhead(s, effort);
    for (size_t i = from; i < std::min(ranked.size(), from + count); ++i)
        plans.push_back(FirstStep(ranked[i].move, ranked[i].shot, horizon, BranchTailPilot));
    if (level >= 1 && from == 0) {
        for (int tail : {BranchTailHold, BranchTailStill})
            for (const BranchStep& step : ranked) plans.push_back(FirstStep(step.move, step.shot, horizon, tail));
    }
    if (level >= 2 && from == 0) {
        for (int k = 0; k < 12 * level; ++k) {
            BranchPlan plan;
            plan.stepCount = 3;
            plan.horizon = horizon;
            for (int i = 0; i < plan.stepCount; ++i) {
                const double draw = Draw(s.seed, index, effort, 1000 + k * 8 + i);
                plan.steps[i] = {static_cast<int>(draw * kMoveCount) % kMoveCount, draw * 18 >= 9 ? 1 : 0, 0};
            }
            plans.push_back(plan);
        }
    }
    return plans;
}

// Plays every plan in a branch of its own. Returns 1 in the branch.
int PlayPlans(const std::vector<BranchPlan>& plans, const SearchSettings& s, std::vector<BranchOutcome>* outcomes,
              DecisionInfo* info) {
    std::vector<BranchReport> reports;
    const int self = PlayBranches(static_cast<int>(plans.size()), s.jobs, &reports);
    if (self >= 0) {
        BeginBranch(plans[self], s);
        return 1;
    }
    outcomes->assign(plans.size(), BranchOutcome{});
    for (size_t i = 0; i < plans.size(); ++i) {
        BranchOutcome& o = (*outcomes)[i];
        if (reports[i].received && reports[i].bytes.size() == sizeof o) {
            std::memcpy(&o, reports[i].bytes.data(), sizeof o);
        } else {
            o.hitAt = 0;  // a branch that died tells nothing good
            o.lifeLost = 1;
        }
        info->branchFrames += o.frames;
    }
    info->branches += static_cast<int>(plans.size());
    return 0;
}

// The best first step: each step is worth the best branch that starts with it.
int ChooseBest(const std::vector<BranchPlan>& plans, const std::vector<BranchOutcome>& outcomes,
               const SearchSettings& s, int effort, int index, double* bestValue) {
    int best = -1;
    *bestValue = -1e300;
    for (size_t i = 0; i < plans.size(); ++i) {
        const double value = Value(outcomes[i]) + 30.0 * Draw(s.seed, index, effort, static_cast<int>(i));
        if (value > *bestValue) {
            *bestValue = value;
            best = static_cast<int>(i);
        }
    }
    return best;
}

bool CanBomb() {
    return player.bombs > 0 && player.bombActive == 0 && player.bombCooldown == 0 && player.alive == 1 &&
           player.respawnTimer == 0 && player.entered == 1 && stageClearPanel.stageClear != 1;
}

}  // namespace

int StepWord(const BranchStep& step, const SearchSettings& settings) {
    return MoveBits(step.move) | settings.fullAutoButton | (step.shot ? settings.shotButton : 0) |
           (step.bomb ? settings.bombButton : 0);
}

void BeginBranch(const BranchPlan& plan, const SearchSettings& settings) {
    branch = BranchRun{};
    branch.plan = plan;
    branch.settings = settings;
    branch.startIndex = currentReplay.frameIndex;
    branch.startScore = player.score;
    branch.startPower = player.power;
    branch.startBombs = player.bombs;
    branch.startStage = stageState.stage;
    branch.watch.Start();
    branch.bars.Start();
    platformSeams.inputWord = BranchWord(0);
}

void PumpBranch() {
    BranchOutcome& o = branch.outcome;
    branch.pumps += 1;
    const int played = currentReplay.frameIndex - branch.startIndex;
    if (branch.watch.Update()) {
        o.hitAt = played;
        o.lifeLost = branch.watch.misses > 0;
        EndBranch();
    }
    if (played == branch.settings.step && o.stepHashed == 0) {
        o.stepHash = HashGameState();
        o.stepHashed = 1;
    }
    if (scene != SceneGame) {
        o.leftScene = 1;
        EndBranch();
    }
    // A frozen game (the continue screen) counts no frames of play: bounded by pumps too.
    if (played >= branch.plan.horizon || branch.pumps > 4L * branch.plan.horizon + 240) EndBranch();
    platformSeams.inputWord = BranchWord(played);
}

int PilotWord(const SearchSettings& settings, bool giveUp, bool holdFire) {
    BranchStep step{kStill, 0, 0};
    if (player.entered == 1 && player.alive == 1) {
        pilot.GatherHazards();
        step.move = giveUp ? pilot.ChooseMoveIntoHarm() : pilot.ChooseMove(false);
    }
    return holdFire ? MoveBits(step.move) : StepWord(step, settings);
}

int DecideWords(const SearchSettings& s, int effort, std::vector<int32_t>* words, DecisionInfo* info) {
    *info = DecisionInfo{};
    const int index = currentReplay.frameIndex;
    const bool controllable = player.entered == 1 && player.alive == 1 && player.respawnTimer == 0;
    if (!controllable || AnyHarmNear() == 0 || player.invincibleTimer > s.horizon + s.step) {
        words->push_back(PilotWord(s, false));
        return 0;
    }
    // Calm: the pilot sees nothing near wherever the ship may go.
    pilot.GatherHazards();
    double danger[kMoveCount];
    pilot.Dangers(player.shotHold > 0, danger);
    if (*std::max_element(danger, danger + kMoveCount) == 0) {
        words->push_back(PilotWord(s, false));
        return 0;
    }
    info->forked = 1;
    const std::vector<BranchStep> ranked = RankFirstSteps();
    const size_t first = effort == 0 ? kLikeliestSteps : ranked.size();
    std::vector<BranchPlan> plans = BuildPlans(s, effort, index, ranked, 0, first);
    std::vector<BranchOutcome> outcomes;
    if (PlayPlans(plans, s, &outcomes, info)) return 1;
    int safe = 0;
    for (const BranchOutcome& o : outcomes) safe += o.hitAt < 0;
    if (safe == 0 && first < ranked.size()) {
        // None of the likeliest: every other first step too.
        std::vector<BranchPlan> more = BuildPlans(s, effort, index, ranked, first, ranked.size());
        std::vector<BranchOutcome> moreOutcomes;
        if (PlayPlans(more, s, &moreOutcomes, info)) return 1;
        plans.insert(plans.end(), more.begin(), more.end());
        outcomes.insert(outcomes.end(), moreOutcomes.begin(), moreOutcomes.end());
    }
    double bestValue;
    int best = ChooseBest(plans, outcomes, s, effort, index, &bestValue);
    if (outcomes[best].hitAt >= 0) {
        info->cornered = 1;
        // Cornered: a bomb, if one is to hand, clears the way.
        if (CanBomb()) {
            std::vector<BranchPlan> bombs;
            for (int move = 0; move < kMoveCount; ++move) {
                BranchPlan plan;
                plan.steps[0] = {move, 0, 1};
                plan.horizon = s.horizon;
                bombs.push_back(plan);
            }
            std::vector<BranchOutcome> bombOutcomes;
            if (PlayPlans(bombs, s, &bombOutcomes, info)) return 1;
            double bombValue;
            const int bestBomb = ChooseBest(bombs, bombOutcomes, s, effort, index, &bombValue);
            if (bombValue > bestValue) {
                plans = bombs;
                outcomes = bombOutcomes;
                best = bestBomb;
                info->bombed = 1;
            }
        }
    }
    const BranchStep& step = plans[best].steps[0];
    for (int i = 0; i < s.step; ++i) words->push_back(StepWord(step, s));
    if (outcomes[best].stepHashed) {
        info->expectedHash = outcomes[best].stepHash;
        info->hashIndex = index + s.step;
    }
    return 0;
}
