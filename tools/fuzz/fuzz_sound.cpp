// The sound loader (RIFF WAVE and Ogg Vorbis, found by content): whatever a
// file holds, LoadSoundFile gives -1 or a handle whose sound plays through
// the mixer, starting at full volume and silent until played.
#include <vector>

#include "tools/fuzz/fuzz_headless.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartHeadless(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteFile("sound.wav", data, size);
    int sound = LoadSoundFile("sound.wav");
    fuzz::Check(sound == -1 || sound > 0, "LoadSoundFile gave neither a handle nor -1");
    if (sound > 0) {
        fuzz::Check(GetSoundGain(sound) == 1.0 && !IsSoundPlaying(sound), "a new sound is not at rest");
        SetSoundVolume(10000, sound);
        fuzz::Check(PlaySoundHandle(sound, 1, 1) == 0, "a loaded sound does not play");
        std::vector<int16_t> samples;
        fuzz::Check(RenderAudioOffline(2048, &samples) == 2048, "the mixer did not run");
    }
    // The sounds stay loaded until shutdown: start afresh now and then.
    if (sound >= 64) {
        ShutDownLibrary();
        fuzz::StartLibrary();
    }
    return 0;
}
