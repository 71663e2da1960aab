// The music player's MIDI file: PlayMusicFile refuses a file without a MIDI
// header, and whatever a file it takes holds, the synthesizer plays it, once
// or looped, without holding the mixer up (a hang is a finding), and a stop
// ends it.
#include <cstring>
#include <vector>

#include "tools/fuzz/fuzz_headless.h"

namespace {

// Format 0, one track: a note on and its note off a beat later.
const uint8_t kOneNote[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
                            'M', 'T', 'r', 'k', 0, 0, 0, 12, 0, 0x90, 60, 100, 96, 0x80, 60, 0, 0, 0xFF, 0x2F, 0};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartHeadless(1);
    // The synthesizer comes up with the first piece: have it ready before the inputs.
    fuzz::WriteFile("piece.mid", kOneNote, sizeof kOneNote);
    fuzz::Check(PlayMusicFile("piece.mid", 1) == 0, "a good piece was refused");
    WaitForMusicReady();
    StopMusicPlayback();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteFile("piece.mid", data, size);
    bool header = size >= 14 && std::memcmp(data, "MThd", 4) == 0;
    int played = PlayMusicFile("piece.mid", size % 2 ? 3 : 1);
    fuzz::Check(played == 0 || played == -1, "PlayMusicFile gave neither 0 nor -1");
    fuzz::Check(header || played == -1, "a file without a MIDI header was taken");
    fuzz::Check(IsMusicPlaying() == (played == 0 ? 1 : 0), "playing does not follow the start");
    std::vector<int16_t> samples;
    RenderAudioOffline(4096, &samples);
    IsMusicPlaying();
    StopMusicPlayback();
    fuzz::Check(IsMusicPlaying() == 0, "music plays on after a stop");
    return 0;
}
