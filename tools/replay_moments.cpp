// Lists the moments of a replay worth looking at in replay_preview: the
// frames on which the ship's debris flies, the bomb's burst flies, an enemy with a
// death of its own starts dying (a boss, a mid-boss, a battleship) and how
// many large and fading explosions are alight (the fading ones mark the last
// two bosses' bar breaks and deaths). A development tool, not part of the game.
//   replay_moments FILE [GAME_FOLDER]
// Frames are counted as replay_preview counts them.
#include <cstdio>
#include <string>

#include "combat/effects.h"
#include "combat/enemy.h"
#include "combat/player_shots.h"
#include "replay_playback.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: replay_moments FILE [GAME_FOLDER]\n");
        return 2;
    }
    std::string text;
    if (!ReadReplayText(argv[1], &text)) {
        std::fprintf(stderr, "%s: cannot read the file\n", argv[1]);
        return 2;
    }
    int lastBurst = 0, lastDebris = 0, lastLarge = 0, lastFading = 0;
    PlaybackOptions options;
    options.onFrame = [&](long frame) {
        int burst = 0, large = 0, fading = 0, debris = 0;
        for (const PlayerShot& s : playerShotPool) burst += s.active == 1 && s.shotKind == PlayerShotKindBombBurst;
        for (const Effect& e : effectPool) {
            large += e.active == 1 && e.effectKind == EffectKindLargeExplosion;
            fading += e.active == 1 && e.effectKind == EffectKindFadingExplosion;
            debris += e.active == 1 && e.effectKind == EffectKindDebris;
        }
        for (const Enemy& e : enemyPool) {
            if (e.active != 1 || e.phase != EnemyPhaseDeath || e.phaseTimer != 0) continue;
            std::printf("%ld death of type %d\n", frame, e.enemyType);
        }
        if ((debris > 0) != (lastDebris > 0)) std::printf("%ld debris %s\n", frame, debris > 0 ? "thrown" : "gone");
        if ((burst > 0) != (lastBurst > 0)) std::printf("%ld burst %s\n", frame, burst > 0 ? "begins" : "ends");
        if (large / 10 != lastLarge / 10) std::printf("%ld large explosions %d\n", frame, large);
        if (fading / 10 != lastFading / 10) std::printf("%ld fading explosions %d\n", frame, fading);
        lastBurst = burst;
        lastLarge = large;
        lastFading = fading;
        lastDebris = debris;
    };
    PlaybackResult result;
    int rc = PlayBackReplay(text, argc > 2 ? argv[2] : DefaultGameFolder(), &result, options);
    std::printf("end %ld frames, rc %d\n", result.frames, rc);
    return rc;
}
