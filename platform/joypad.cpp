// The first joypad: the first pad still attached, read into the input word.
// Pads come and go while the game runs; when the one in use goes, the next
// one still attached takes its place.
#include <vector>

#include "platform/headless.h"
#include "platform/platform_state.h"

namespace {

// Of 32767, on each axis alone: a resting or worn stick never steers the ship,
// and a stick pushed along a diagonal (about 23000 on both) still sets both bits.
constexpr int kStickDeadZone = 12000;

// Direction bits of the input word.
constexpr int kDown = 0x1;
constexpr int kLeft = 0x2;
constexpr int kRight = 0x4;
constexpr int kUp = 0x8;

// The word has room for buttons 0 to 23 (0x10 << 23 is its top bit).
constexpr int kButtonLimit = 24;

int StickBits(int x, int y) {
    int mask = 0;
    if (y > kStickDeadZone) mask |= kDown;
    if (x < -kStickDeadZone) mask |= kLeft;
    if (x > kStickDeadZone) mask |= kRight;
    if (y < -kStickDeadZone) mask |= kUp;
    return mask;
}

// Opens the pad at a device index: as a game controller too where SDL knows
// its layout, so its d-pad and left stick are found wherever its driver puts them.
bool OpenJoypadAt(int index) {
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    if (!pad) return false;
    platformState.joystick = pad;
    platformState.controller = SDL_IsGameController(index) ? SDL_GameControllerOpen(index) : nullptr;
    return true;
}

// The first pad attached, skipping one that is on its way out.
void OpenFirstAttachedJoypad(SDL_JoystickID leaving) {
    int count = SDL_NumJoysticks();
    for (int index = 0; index < count && !platformState.joystick; ++index)
        if (SDL_JoystickGetDeviceInstanceID(index) != leaving) OpenJoypadAt(index);
}

}  // namespace

void OpenFirstJoypad() {
    if (!platformState.joystick) OpenFirstAttachedJoypad(-1);
}

void CloseJoypad() {
    // Both handles count on the same device: each one opened is closed.
    if (platformState.controller) SDL_GameControllerClose(platformState.controller);
    if (platformState.joystick) SDL_JoystickClose(platformState.joystick);
    platformState.controller = nullptr;
    platformState.joystick = nullptr;
}

void HandleJoypadEvent(const SDL_Event& event) {
    if (!platformState.padsOn) return;
    if (event.type == SDL_JOYDEVICEADDED) {
        OpenFirstJoypad();
    } else if (event.type == SDL_JOYDEVICEREMOVED) {
        if (platformState.joystick && SDL_JoystickInstanceID(platformState.joystick) == event.jdevice.which) {
            CloseJoypad();
            OpenFirstAttachedJoypad(event.jdevice.which);
        }
    }
}

int JoypadMask() {
    SDL_Joystick* pad = platformState.joystick;
    if (!pad) return 0;
    int mask = 0;
    // Raw button numbers, so "BUTTON n" on the CONFIG screen is the pad's own button n.
    int buttons = SDL_JoystickNumButtons(pad);
    for (int n = 0; n < buttons && n < kButtonLimit; ++n)
        if (SDL_JoystickGetButton(pad, n)) mask |= 0x10 << n;
    if (SDL_JoystickNumHats(pad) > 0) {
        Uint8 hat = SDL_JoystickGetHat(pad, 0);
        if (hat & SDL_HAT_DOWN) mask |= kDown;
        if (hat & SDL_HAT_LEFT) mask |= kLeft;
        if (hat & SDL_HAT_RIGHT) mask |= kRight;
        if (hat & SDL_HAT_UP) mask |= kUp;
    }
    if (SDL_GameController* controller = platformState.controller) {
        // SDL's own layout: the d-pad may be buttons with no hat, and the
        // first two axes need not be the left stick.
        struct PadBit {
            SDL_GameControllerButton button;
            int bit;
        };
        static constexpr PadBit kPadBits[] = {
            {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kDown},
            {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kLeft},
            {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kRight},
            {SDL_CONTROLLER_BUTTON_DPAD_UP, kUp},
        };
        for (const PadBit& p : kPadBits)
            if (SDL_GameControllerGetButton(controller, p.button)) mask |= p.bit;
        mask |= StickBits(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX),
                          SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY));
        return mask;
    }
    int axes = SDL_JoystickNumAxes(pad);
    if (axes >= 2) mask |= StickBits(SDL_JoystickGetAxis(pad, 0), SDL_JoystickGetAxis(pad, 1));
    // A paddle or a wheel: its one axis steers left and right.
    else if (axes == 1) mask |= StickBits(SDL_JoystickGetAxis(pad, 0), 0);
    return mask;
}

// Stand-in pads for tests: SDL's virtual joysticks, attached and moved by hand.
namespace {

struct TestPadHandle {
    int id = 0;
    SDL_Joystick* joystick = nullptr;
};

std::vector<TestPadHandle> testPads;

SDL_Joystick* FindTestPad(int id) {
    for (const TestPadHandle& pad : testPads)
        if (pad.id == id) return pad.joystick;
    return nullptr;
}

}  // namespace

int AttachTestPad(const TestPad& shape) {
    if (!platformState.padsOn) return -1;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = shape.controller ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = static_cast<Uint16>(shape.axes);
    desc.nbuttons = static_cast<Uint16>(shape.buttons);
    desc.nhats = static_cast<Uint16>(shape.hats);
    desc.name = shape.controller ? "test controller" : "test pad";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) return -1;
    // A handle of the test's own, to move the pad's controls; the game opens its own.
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    if (!joystick) {
        SDL_JoystickDetachVirtual(index);
        return -1;
    }
    int id = SDL_JoystickInstanceID(joystick);
    testPads.push_back(TestPadHandle{id, joystick});
    return id;
}

int DetachTestPad(int id) {
    for (size_t k = 0; k < testPads.size(); ++k) {
        if (testPads[k].id != id) continue;
        SDL_JoystickClose(testPads[k].joystick);
        testPads.erase(testPads.begin() + static_cast<long>(k));
        for (int index = 0; index < SDL_NumJoysticks(); ++index)
            if (SDL_JoystickGetDeviceInstanceID(index) == id) return SDL_JoystickDetachVirtual(index);
        return -1;
    }
    return -1;
}

int SetTestPadButton(int id, int button, int down) {
    SDL_Joystick* pad = FindTestPad(id);
    return pad ? SDL_JoystickSetVirtualButton(pad, button, down ? SDL_PRESSED : SDL_RELEASED) : -1;
}

int SetTestPadAxis(int id, int axis, int value) {
    SDL_Joystick* pad = FindTestPad(id);
    return pad ? SDL_JoystickSetVirtualAxis(pad, axis, static_cast<Sint16>(value)) : -1;
}

int SetTestPadHat(int id, int hat, int value) {
    SDL_Joystick* pad = FindTestPad(id);
    return pad ? SDL_JoystickSetVirtualHat(pad, hat, static_cast<Uint8>(value)) : -1;
}

void DetachAllTestPads() {
    while (!testPads.empty()) DetachTestPad(testPads.back().id);
}
