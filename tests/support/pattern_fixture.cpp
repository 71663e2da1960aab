#include "support/pattern_fixture.h"

#include "combat/player.h"

Enemy& PatternTest::SpawnStill(double x, double y, int32_t type) {
    boss = &SpawnOne(x, y, type);
    boss->centerX = boss->posX + boss->width / 2;
    boss->centerY = boss->posY + boss->height / 2;
    return *boss;
}

void PatternTest::CallPattern(EnemyPattern pattern, int32_t mode, int32_t level, int calls,
                              const std::function<void(int call)>& before) {
    boss->patternLevel = level;
    for (int p = 0; p < calls; ++p) {
        if (before) before(p);
        ++updatesRun;
        pattern(*boss, mode);
        CaptureSpawns();
    }
}

std::vector<int> PatternTest::FiringCalls() const {
    std::vector<int> calls;
    for (int u : FiringUpdates()) calls.push_back(u - 1);
    return calls;
}

void PatternTest::ExpectWholeWindow(EnemyPattern pattern, const PatternWindowCase& c) {
    CallPattern(pattern, c.mode, c.level, c.calls);
    EXPECT_EQ(static_cast<int>(Bullets().size()), c.bullets);
    std::vector<int> firing = FiringCalls();
    ASSERT_GE(firing.size(), c.firstFiringCalls.size());
    EXPECT_EQ(std::vector<int>(firing.begin(), firing.begin() + c.firstFiringCalls.size()), c.firstFiringCalls);
}

double PatternTest::AimFrom(double dx, double dy) const {
    return GetAngleToPlayer(boss->centerX + dx, boss->centerY + dy);
}

std::string PatternLevelName(int32_t level) {
    const char* names[] = {"Heaven", "Original", "Hell"};
    return level >= 0 && level <= 2 ? names[level] : "Level" + std::to_string(level);
}

std::string PatternWindowName(const PatternWindowCase& c) {
    return "Pattern" + std::to_string(c.pattern) + "Mode" + std::to_string(c.mode) + PatternLevelName(c.level);
}
