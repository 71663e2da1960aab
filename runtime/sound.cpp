// The sound-effect slots, the music names and how the game plays them.
#include "runtime/sound.h"

#include <algorithm>

#include "platform/platform.h"
#include "runtime/assets.h"
#include "runtime/game_config.h"

// One handle per sound-effect slot, filled by LoadSoundEffects and used by PlaySoundEffect with
// the same slot index.
int32_t soundEffectHandles[kSoundEffectCount];
// Empty until InitMusicTable copies kMusicFiles in; until then PlayMusicTrackWithLoop finds a null
// name and plays nothing.
const char* musicFileNames[kMusicTrackCount];

namespace {

constexpr const char* kMusicFiles[kMusicTrackCount] = {
    "bgm/foul authority.mid",
    "bgm/village of senior fisherman.mid",
    "bgm/skyblue.mid",
    "bgm/rubber plant.mid",
    "bgm/religion state.mid",
    "bgm/powder snow(trance remix).mid",
    "bgm/look for the peace 2005.mid",
    "bgm/controlled society.mid",
    "bgm/emergency.mid",
    "bgm/underground church.mid",
    "bgm/lost shrine(battle mix).mid",
    "bgm/presentiment.mid",
    "bgm/outside of wall.mid",
    "bgm/me-sleeping.mid",
    "bgm/recapture(pianosolo-remix).mid",
};

// Play types handed to PlayMusicFile: a nonzero loop argument picks kPlayLooped, zero picks
// kPlayOnce.
constexpr int kPlayOnce = 1;
constexpr int kPlayLooped = 3;

}  // namespace

int LoadSoundEffects() {
    for (int slot = 0; slot < kSoundEffectCount; ++slot)
        soundEffectHandles[slot] = kSoundEffectTable[slot].file ? LoadSoundFile(kSoundEffectTable[slot].file) : 0;
    return 0;
}

int InitMusicTable() {
    for (int track = 0; track < kMusicTrackCount; ++track) musicFileNames[track] = kMusicFiles[track];
    return 0;
}

int PlaySoundEffect(int32_t slot) {
    // The range check comes before any table lookup, so a bad slot never indexes past
    // soundEffectHandles.
    if (slot == SoundEffectSilent || slot < 0 || slot >= kSoundEffectCount) return 0;
    // An edited config.dat may hold any volume: the product saturates at the
    // 32-bit limits, and SetSoundVolume keeps what it gets within 0..10000.
    const int64_t volume = int64_t{gameConfig.seVolume} * 100;
    // For example, seVolume 50 gives 5000.
    SetSoundVolume(static_cast<int32_t>(std::clamp<int64_t>(volume, INT32_MIN, INT32_MAX)), soundEffectHandles[slot]);
    PlaySoundHandle(soundEffectHandles[slot], 1, 1);
    return 0;
}

int PlayMusicTrackWithLoop(int32_t track, int32_t loop) {
    if (gameConfig.bgmEnabled == 0) return 0;
    if (track < 0 || track >= kMusicTrackCount || !musicFileNames[track]) return 0;
    if (IsMusicPlaying() == 1) StopMusicPlayback();
    // The second check means nothing new starts if the earlier stop has not yet taken effect.
    if (IsMusicPlaying() == 0) PlayMusicFile(musicFileNames[track], loop != 0 ? kPlayLooped : kPlayOnce);
    return 0;
}

// Loop 1 selects kPlayLooped.
int PlayMusicTrack(int32_t track) { return PlayMusicTrackWithLoop(track, 1); }
