// Sound-effect slots (their table is sound_table.h) and music tracks, and the
// two ways the game plays them.
#pragma once

#include <cstdint>

#include "runtime/sound_table.h"

enum MusicTrack : int32_t {
    MusicTrackFoulAuthority = 0,
    MusicTrackVillageOfSeniorFisherman = 1,
    MusicTrackSkyblue = 2,
    MusicTrackRubberPlant = 3,
    MusicTrackReligionState = 4,
    MusicTrackPowderSnow = 5,
    MusicTrackLookForThePeace = 6,
    MusicTrackControlledSociety = 7,
    MusicTrackEmergency = 8,
    MusicTrackUndergroundChurch = 9,
    MusicTrackLostShrine = 10,
    MusicTrackPresentiment = 11,
    MusicTrackOutsideOfWall = 12,
    MusicTrackMeSleeping = 13,
    MusicTrackRecapture = 14,
};
constexpr int kMusicTrackCount = 15;

extern int32_t soundEffectHandles[kSoundEffectCount];  // 0: a slot without a file; -1: failed to load
extern const char* musicFileNames[kMusicTrackCount];

// Plays a slot at the configured SE volume; slot 15 is asked for by one
// pattern and plays nothing.
int PlaySoundEffect(int32_t slot);
// Starts a track (looped) unless BGM is off, stopping what plays first.
int PlayMusicTrack(int32_t track);
int PlayMusicTrackWithLoop(int32_t track, int32_t loop);
