// The CONFIG screen driven by a fuzzed config.dat and fuzzed input words,
// which the loader's own target cannot reach: whatever the file holds and
// whatever is pressed, no step or volume overflows, every setting the
// screen changed is one it can show, and config.dat holds what it left.
//
// An input is the config.dat text up to its first NUL byte, then two bytes
// (little-endian) for each frame: the input word in the low 12 bits, Space
// on bit 15. When the words run out the screen is left as Space leaves it.
#include <cstring>

#include "frontend/config.h"
#include "runtime/assets.h"
#include "runtime/scene.h"
#include "tools/fuzz/fuzz_headless.h"

namespace {

constexpr int kInputBits = 0x0FFF;
constexpr int kSpaceBit = 0x8000;

bool IsOneButton(int32_t mask) {
    for (int n = 0; n < 8; ++n)
        if (mask == (0x10 << n)) return true;
    return false;
}

bool InRange(int32_t value, int32_t lowest, int32_t highest) { return value >= lowest && value <= highest; }

// A setting the screen changed is one of its own: a single button, or a
// value within its row's range.
void CheckChanged(const GameConfig& before, const GameConfig& after) {
    auto check = [](bool changed, bool shown, const char* what) {
        if (changed) fuzz::Check(shown, what);
    };
    check(after.shotButton != before.shotButton, IsOneButton(after.shotButton), "SHOT set to no single button");
    check(after.bombButton != before.bombButton, IsOneButton(after.bombButton), "BOMB set to no single button");
    check(after.fullAutoButton != before.fullAutoButton, IsOneButton(after.fullAutoButton),
          "FULL AUTO set to no single button");
    check(after.pauseButton != before.pauseButton, IsOneButton(after.pauseButton), "PAUSE set to no single button");
    check(after.autoGuard != before.autoGuard, InRange(after.autoGuard, 0, 1), "AUTO GUARD stepped out of 0..1");
    check(after.seVolume != before.seVolume, InRange(after.seVolume, 0, 100), "SE stepped out of 0..100");
    check(after.bgmEnabled != before.bgmEnabled, InRange(after.bgmEnabled, 0, 1), "BGM stepped out of 0..1");
    check(after.playerColor != before.playerColor, InRange(after.playerColor, 0, 4),
          "PLAYER COLOR stepped out of 0..4");
    check(after.bulletColor != before.bulletColor, InRange(after.bulletColor, 0, 3),
          "BULLET COLOR stepped out of 0..3");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartHeadless(1);
    // No picture files: every handle is -1, and the colour rows still cut.
    LoadImages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t* end = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t textSize = end ? static_cast<size_t>(end - data) : size;
    fuzz::WriteFile("config.dat", data, textSize);
    LoadConfig();
    const GameConfig loaded = gameConfig;

    const uint8_t* words = data + textSize + (end ? 1 : 0);
    const size_t wordCount = (size - static_cast<size_t>(words - data)) / 2;
    size_t next = 0;
    platformSeams.onPump = [&]() -> int {
        int word = 0;
        if (next < wordCount) word = words[2 * next] | words[2 * next + 1] << 8;
        else word = kSpaceBit;
        ++next;
        platformSeams.inputWord = word & kInputBits;
        platformSeams.spaceDown = (word & kSpaceBit) != 0;
        return 0;
    };
    scene = SceneConfig;
    RunConfigScene();
    platformSeams.onPump = nullptr;
    platformSeams.spaceDown = 0;

    CheckChanged(loaded, gameConfig);
    const GameConfig left = gameConfig;
    LoadConfig();
    fuzz::Check(std::memcmp(&left, &gameConfig, sizeof left) == 0, "config.dat does not hold what the screen left");
    return 0;
}
