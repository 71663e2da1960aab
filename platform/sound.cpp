// Sound effects and music. The mixer and the synthesizer arrive with the
// sound loader; until then the game is silent, as it is without a sound card.
#include "platform/platform.h"
#include "platform/platform_state.h"

void StartAudio() {}
void StopAudio() {}
int LoadSoundFile(const char*) { return -1; }
int SetSoundVolume(int, int) { return 0; }
int PlaySoundHandle(int, int, int) { return 0; }
int PlayMusicFile(const char*, int) { return 0; }
int StopMusicPlayback() { return 0; }
int IsMusicPlaying() { return 0; }
int SelectMusicBackEnd(int) { return 0; }
