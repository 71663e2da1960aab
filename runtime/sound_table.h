// The game's sound effects, one row a slot: the file the slot plays and how
// loud it stands among the others. The game loads its slots from it, the
// generator makes a file for every row that has one, and the tools and tests
// measure each by its row.
#pragma once

#include <cstdint>
#include <string_view>

enum SoundEffect : int32_t {
    SoundEffectScoreItem = 0,
    SoundEffectEnemyExplosion = 1,
    SoundEffectFormationShot = 2,
    SoundEffectPowerUp = 3,
    SoundEffectWarning = 4,
    SoundEffectLargeExplosion = 5,
    SoundEffectBombBlast = 6,
    SoundEffectExtend = 7,
    SoundEffectCursor = 8,
    SoundEffectDecide = 9,
    SoundEffectPlayerExplosion = 10,
    SoundEffectNone11 = 11,
    SoundEffectNone12 = 12,
    SoundEffectBombLaunch = 13,
    SoundEffectBoss1 = 14,
    SoundEffectSilent = 15,
    SoundEffectTraceShot = 16,
    SoundEffectBoss4 = 17,
    SoundEffectLivesBonus = 18,
    SoundEffectBossExplosion = 19,
    SoundEffectAutoGuard = 20,
};
constexpr int kSoundEffectCount = 21;

// A hierarchy, so that what a player must notice is heard over the fight.
enum SoundTier : int32_t {
    SoundTierNone,    // the slot has no file
    SoundTierSteady,  // what repeats: shots and missiles, small explosions, items, menu ticks
    SoundTierLarge,   // heard now and then: the bosses' engines, the lives bonus
    SoundTierEvent,   // at least 6 dB over the steady ones: the ship lost, a bomb's blast, AUTO
                      // GUARD, an extend, the siren, a boss's last blast, the final bosses' breaks
};

struct SoundEffectRow {
    SoundEffect slot;
    const char* file;  // under the run folder; nullptr: the slot has no file and keeps handle 0
    SoundTier tier;
};

// In slot order. The large blast is an event: every boss dies with it.
inline constexpr SoundEffectRow kSoundEffectTable[kSoundEffectCount] = {
    {SoundEffectScoreItem, "se/score_item.wav", SoundTierSteady},
    {SoundEffectEnemyExplosion, "se/ebaku1.wav", SoundTierSteady},
    {SoundEffectFormationShot, "se/shot_f.wav", SoundTierSteady},
    {SoundEffectPowerUp, "se/power_up.wav", SoundTierSteady},
    {SoundEffectWarning, "se/warn.wav", SoundTierEvent},
    {SoundEffectLargeExplosion, "se/baku2.wav", SoundTierEvent},
    {SoundEffectBombBlast, "se/bomb2.wav", SoundTierEvent},
    {SoundEffectExtend, "se/extend.wav", SoundTierEvent},
    {SoundEffectCursor, "se/cursor.wav", SoundTierSteady},
    {SoundEffectDecide, "se/decide.wav", SoundTierSteady},
    {SoundEffectPlayerExplosion, "se/mybaku.wav", SoundTierEvent},
    {SoundEffectNone11, nullptr, SoundTierNone},
    {SoundEffectNone12, nullptr, SoundTierNone},
    {SoundEffectBombLaunch, "se/bomb1.wav", SoundTierSteady},
    {SoundEffectBoss1, "se/boss1_se.wav", SoundTierLarge},
    {SoundEffectSilent, nullptr, SoundTierNone},  // asked for by one pattern, plays nothing
    {SoundEffectTraceShot, "se/shot_t.wav", SoundTierSteady},
    {SoundEffectBoss4, "se/boss4_se.wav", SoundTierLarge},
    {SoundEffectLivesBonus, "se/l_bonus.wav", SoundTierLarge},
    {SoundEffectBossExplosion, "se/boss6-7baku.wav", SoundTierEvent},
    {SoundEffectAutoGuard, "se/auto_guard.wav", SoundTierEvent},
};

constexpr bool SoundEffectTableIsInSlotOrder() {
    for (int slot = 0; slot < kSoundEffectCount; ++slot) {
        const SoundEffectRow& row = kSoundEffectTable[slot];
        if (row.slot != slot || (row.file == nullptr) != (row.tier == SoundTierNone)) return false;
    }
    return true;
}
static_assert(SoundEffectTableIsInSlotOrder(), "one row a slot, in slot order; a tier exactly where there is a file");

// The slot a file belongs to, or -1.
constexpr int FindSoundEffectSlot(std::string_view file) {
    for (const SoundEffectRow& row : kSoundEffectTable)
        if (row.file != nullptr && file == row.file) return row.slot;
    return -1;
}
