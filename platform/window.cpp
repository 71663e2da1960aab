// Window, message pump, input, presentation and time, on SDL2.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/platform_state.h"
#include "platform/soft_draw.h"

PlatformState platformState;
PlatformSeams platformSeams;

void ResetPlatformSeams() { platformSeams = PlatformSeams{}; }

namespace {

// Half the game's picture: the smallest window its text can still be read in.
constexpr int kMinimumWindowWidth = kScreenWidth / 2;
constexpr int kMinimumWindowHeight = kScreenHeight / 2;

void ShutDownAtExit() {
    // Esc and EXIT leave through exit(1): full screen and audio still have to be let go.
    if (platformState.started) ShutDownLibrary();
}

void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            platformState.closed = 1;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: platformState.closed = 1; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    platformState.focused = 1;
                    platformState.hadFocus = 1;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST: platformState.focused = 0; break;
                case SDL_WINDOWEVENT_MINIMIZED: platformState.minimized = 1; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: platformState.minimized = 0; break;
                default: break;
            }
            break;
        case SDL_JOYDEVICEADDED:
        case SDL_JOYDEVICEREMOVED:
            HandleJoypadEvent(event);
            break;
        default:
            break;
    }
}

void DrainEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

// The game stands still while its window is minimised or in the background,
// but only once it has had the focus: Xvfb and headless runs may never give it.
int MustWaitInBackground() {
    return !platformState.closed && (platformState.minimized || (platformState.hadFocus && !platformState.focused));
}

int KeyboardMask() {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    struct KeyBit {
        SDL_Scancode key;
        int bit;
    };
    static constexpr KeyBit kKeyBits[] = {
        {SDL_SCANCODE_DOWN, 0x1},    {SDL_SCANCODE_KP_2, 0x1},     {SDL_SCANCODE_LEFT, 0x2},
        {SDL_SCANCODE_KP_4, 0x2},    {SDL_SCANCODE_RIGHT, 0x4},    {SDL_SCANCODE_KP_6, 0x4},
        {SDL_SCANCODE_UP, 0x8},      {SDL_SCANCODE_KP_8, 0x8},     {SDL_SCANCODE_Z, 0x10},
        {SDL_SCANCODE_X, 0x20},      {SDL_SCANCODE_C, 0x40},       {SDL_SCANCODE_A, 0x80},
        {SDL_SCANCODE_S, 0x100},     {SDL_SCANCODE_D, 0x200},      {SDL_SCANCODE_Q, 0x400},
        {SDL_SCANCODE_W, 0x800},     {SDL_SCANCODE_ESCAPE, 0x1000}, {SDL_SCANCODE_SPACE, 0x2000},
    };
    int mask = 0;
    for (const KeyBit& k : kKeyBits)
        if (keys[k.key]) mask |= k.bit;
    return mask;
}

// PC set-1 scan codes (with the 0x80 prefix for the extended keys, as the
// Windows key codes have it) to SDL's USB-based scancodes.
SDL_Scancode ScancodeFromSet1(int code) {
    static constexpr SDL_Scancode kMain[0x59] = {
        SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3,
        SDL_SCANCODE_4, SDL_SCANCODE_5, SDL_SCANCODE_6, SDL_SCANCODE_7, SDL_SCANCODE_8,
        SDL_SCANCODE_9, SDL_SCANCODE_0, SDL_SCANCODE_MINUS, SDL_SCANCODE_EQUALS,
        SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_TAB, SDL_SCANCODE_Q, SDL_SCANCODE_W, SDL_SCANCODE_E,
        SDL_SCANCODE_R, SDL_SCANCODE_T, SDL_SCANCODE_Y, SDL_SCANCODE_U, SDL_SCANCODE_I,
        SDL_SCANCODE_O, SDL_SCANCODE_P, SDL_SCANCODE_LEFTBRACKET, SDL_SCANCODE_RIGHTBRACKET,
        SDL_SCANCODE_RETURN, SDL_SCANCODE_LCTRL, SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_D,
        SDL_SCANCODE_F, SDL_SCANCODE_G, SDL_SCANCODE_H, SDL_SCANCODE_J, SDL_SCANCODE_K,
        SDL_SCANCODE_L, SDL_SCANCODE_SEMICOLON, SDL_SCANCODE_APOSTROPHE, SDL_SCANCODE_GRAVE,
        SDL_SCANCODE_LSHIFT, SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_Z, SDL_SCANCODE_X,
        SDL_SCANCODE_C, SDL_SCANCODE_V, SDL_SCANCODE_B, SDL_SCANCODE_N, SDL_SCANCODE_M,
        SDL_SCANCODE_COMMA, SDL_SCANCODE_PERIOD, SDL_SCANCODE_SLASH, SDL_SCANCODE_RSHIFT,
        SDL_SCANCODE_KP_MULTIPLY, SDL_SCANCODE_LALT, SDL_SCANCODE_SPACE, SDL_SCANCODE_CAPSLOCK,
        SDL_SCANCODE_F1, SDL_SCANCODE_F2, SDL_SCANCODE_F3, SDL_SCANCODE_F4, SDL_SCANCODE_F5,
        SDL_SCANCODE_F6, SDL_SCANCODE_F7, SDL_SCANCODE_F8, SDL_SCANCODE_F9, SDL_SCANCODE_F10,
        SDL_SCANCODE_NUMLOCKCLEAR, SDL_SCANCODE_SCROLLLOCK, SDL_SCANCODE_KP_7, SDL_SCANCODE_KP_8,
        SDL_SCANCODE_KP_9, SDL_SCANCODE_KP_MINUS, SDL_SCANCODE_KP_4, SDL_SCANCODE_KP_5,
        SDL_SCANCODE_KP_6, SDL_SCANCODE_KP_PLUS, SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_2,
        SDL_SCANCODE_KP_3, SDL_SCANCODE_KP_0, SDL_SCANCODE_KP_PERIOD, SDL_SCANCODE_UNKNOWN,
        SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_NONUSBACKSLASH, SDL_SCANCODE_F11, SDL_SCANCODE_F12,
    };
    if (code >= 0 && code < 0x59) return kMain[code];
    switch (code) {
        case 0x9C: return SDL_SCANCODE_KP_ENTER;
        case 0x9D: return SDL_SCANCODE_RCTRL;
        case 0xB8: return SDL_SCANCODE_RALT;
        case 0xC7: return SDL_SCANCODE_HOME;
        case 0xC8: return SDL_SCANCODE_UP;
        case 0xC9: return SDL_SCANCODE_PAGEUP;
        case 0xCB: return SDL_SCANCODE_LEFT;
        case 0xCD: return SDL_SCANCODE_RIGHT;
        case 0xCF: return SDL_SCANCODE_END;
        case 0xD0: return SDL_SCANCODE_DOWN;
        case 0xD1: return SDL_SCANCODE_PAGEDOWN;
        case 0xD2: return SDL_SCANCODE_INSERT;
        case 0xD3: return SDL_SCANCODE_DELETE;
        default: return SDL_SCANCODE_UNKNOWN;
    }
}

int OpenWindow() {
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (platformSeams.headless) flags |= SDL_WINDOW_HIDDEN;
    else if (platformState.windowMode == 0) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    platformState.window = SDL_CreateWindow(platformState.title, SDL_WINDOWPOS_CENTERED,
                                            SDL_WINDOWPOS_CENTERED, kScreenWidth, kScreenHeight, flags);
    return platformState.window ? 0 : -1;
}

// SDL falls back to drawing offscreen when no window system answers (a
// terminal over ssh, a desktop not yet up): a game that nobody sees and
// nothing can stop. That is no start, unless that driver was asked for.
bool NoWindowSystem() {
    const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // SDL_VIDEODRIVER, or the headless seam's
    if (platformSeams.headless || (named && *named)) return false;
    return !SDL_GetCurrentVideoDriver() || VideoDriverHasNoScreen();
}

// "DISPLAY=:0 cannot be reached" or "DISPLAY is not set".
std::string DescribeDisplayVariable(const char* name) {
    const char* value = SDL_getenv(name);
    if (!value || !*value) return std::string(name) + " is not set";
    return std::string(name) + "=" + value + " cannot be reached";
}

// SDL's handlers turn SIGTERM and SIGINT into a close that only the message
// pump reads. While the library starts there is no pump yet, and a display
// that takes the connection and never answers (a stuck X server, a stale
// Wayland socket) would hold the start for good: until the window is open
// they do what they did before SDL started: end the process as they end any
// program, before anything is written. SDL puts its handlers only over the
// plain default, so a signal the process ignores or handles itself (a
// tool's clean-up of its scratch folder) keeps that all through the start.
class StartSignals {
public:
    // Before SDL starts: what the process does with the signals.
    StartSignals() {
        for (int i = 0; i < 2; ++i) sigaction(kSignals[i], nullptr, &before[i]);
    }
    // Once SDL has started: that again, until HandBack.
    void PutBackUntilTheWindowIsOpen() {
        for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &before[i], &saved[i]);
        putBack = true;
    }
    // SDL's handlers back, for the window's close; before SDL_Quit on a
    // failed start, so that it takes its own away again.
    void HandBack() {
        if (!putBack) return;
        for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &saved[i], nullptr);
        putBack = false;
    }
    ~StartSignals() { HandBack(); }

private:
    static constexpr int kSignals[2] = {SIGTERM, SIGINT};
    struct sigaction before[2] {};
    struct sigaction saved[2] {};
    bool putBack = false;
};

}  // namespace

bool VideoDriverHasNoScreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

int ChangeWindowMode(int windowMode) {
    // Only 1 asks for a window; any other value is taken as full screen.
    platformState.windowMode = windowMode == 1 ? 1 : 0;
    platformSeams.requestedWindowMode = windowMode;
    return 0;
}

int SetWindowTitle(const char* title) {
    std::snprintf(platformState.title, sizeof platformState.title, "%s", title ? title : "");
    platformSeams.windowTitle = platformState.title;
    if (platformState.window) SDL_SetWindowTitle(platformState.window, platformState.title);
    return 0;
}

int InitLibrary() {
    // A write past the process's file-size limit (ulimit -f) fails as on a
    // full disk, and the save that made it says so, rather than ending the game.
    std::signal(SIGXFSZ, SIG_IGN);
    if (platformState.started) return 0;
    if (platformSeams.failInit) return -1;
    platformState.closed = 0;
    if (platformSeams.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint("SDL_AUDIODRIVER", "dummy");
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        // No window anyone could close: SDL's handlers would turn SIGTERM and
        // SIGINT into a close that a run without drawing never reads, so a
        // tool or a stuck test could not be stopped. They end it as usual.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    Uint32 subsystems = SDL_INIT_TIMER | SDL_INIT_EVENTS;
    StartSignals startSignals;
    if (SDL_Init(subsystems) != 0) {
        std::fprintf(stderr, "Tarn's Hollow cannot start: %s\n", SDL_GetError());
        return -1;
    }
    startSignals.PutBackUntilTheWindowIsOpen();
    // Headless runs read no devices, unless a test brings its own stand-in
    // pads. A machine whose pads cannot be watched plays on the keyboard.
    int pads = !platformSeams.headless || platformSeams.testPads;
    if (pads && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) pads = 0;
    if (!platformSeams.nullDrawing) {
        int failed = SDL_InitSubSystem(SDL_INIT_VIDEO) != 0;
        if (failed) {
            std::fprintf(stderr, "Tarn's Hollow cannot start: no window system (%s)\n", SDL_GetError());
        } else if (NoWindowSystem()) {
            std::fprintf(stderr, "Tarn's Hollow cannot start: no display to open its window on (%s, %s)\n",
                         DescribeDisplayVariable("DISPLAY").c_str(),
                         DescribeDisplayVariable("WAYLAND_DISPLAY").c_str());
            failed = 1;
        } else if (OpenWindow() != 0 || StartDrawing() != 0) {
            std::fprintf(stderr, "Tarn's Hollow cannot start: no window to draw in (%s)\n", SDL_GetError());
            failed = 1;
        }
        if (failed) {
            startSignals.HandBack();
            StopDrawing();
            if (platformState.window) SDL_DestroyWindow(platformState.window);
            platformState.window = nullptr;
            SDL_Quit();
            return -1;
        }
        // Told to the window manager only now: a GL renderer makes the
        // window again, and the new one would not carry it.
        SDL_SetWindowMinimumSize(platformState.window, kMinimumWindowWidth, kMinimumWindowHeight);
    }
    platformState.padsOn = pads;
    if (pads) OpenFirstJoypad();
    StartAudio();
    startSignals.HandBack();

    static int exitHookRegistered = 0;
    if (!exitHookRegistered) {
        std::atexit(ShutDownAtExit);
        exitHookRegistered = 1;
    }
    platformState.started = 1;
    ++platformSeams.libraryStarted;
    return 0;
}

int SetScreenMode(int, int, int, int) {
    // The picture is always 640 x 480; colour depth and refresh rate are the
    // display's own, and the window scales the picture to fit.
    return 0;
}

int PumpMessages() {
    if (!platformState.started) return -1;
    ++platformSeams.pumpCount;
    if (platformSeams.onPump && platformSeams.onPump()) platformState.closed = 1;
    if (platformState.closed) return -1;
    if (!platformSeams.nullDrawing || platformState.padsOn) {
        DrainEvents();
        while (MustWaitInBackground()) {
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, 100)) HandleEvent(event);
        }
    }
    return platformState.closed ? -1 : 0;
}

int ShutDownLibrary() {
    if (!platformState.started) return 0;
    StopAudio();
    ReleaseImages();
    StopDrawing();
    DetachAllTestPads();
    CloseJoypad();
    if (platformState.window) SDL_DestroyWindow(platformState.window);
    SDL_Quit();
    // The window mode and title asked for before the start stay for the next start.
    PlatformState next;
    next.windowMode = platformState.windowMode;
    std::memcpy(next.title, platformState.title, sizeof next.title);
    platformState = next;
    ++platformSeams.libraryShutDown;
    return 0;
}

int GetInputMask(int devices) {
    if (platformSeams.headless || platformSeams.scriptedInput) {
        int word = platformSeams.inputWord;
        if (platformSeams.escDown) word |= 0x1000;
        if (platformSeams.spaceDown) word |= 0x2000;
        // A test's stand-in pads are merged as a real pad would be.
        if ((devices & 0x0001) && platformSeams.testPads) word |= JoypadMask();
        return word;
    }
    int mask = 0;
    if (devices & 0x1000) mask |= KeyboardMask();
    if (devices & 0x0001) mask |= JoypadMask();
    return mask;
}

int IsKeyDown(int scanCode) {
    if (platformSeams.headless) {
        if (scanCode == 1) return platformSeams.escDown ? 1 : 0;
        if (scanCode == 57) return platformSeams.spaceDown ? 1 : 0;
        return 0;
    }
    SDL_Scancode key = ScancodeFromSet1(scanCode);
    if (key == SDL_SCANCODE_UNKNOWN) return 0;
    return SDL_GetKeyboardState(nullptr)[key] ? 1 : 0;
}

int PresentBackBuffer() {
    ++platformSeams.presentCount;
    if (platformSeams.virtualClock && platformSeams.presentTimes.size() < kSeamRecordLimit)
        platformSeams.presentTimes.push_back(platformSeams.virtualTime);
    if (platformSeams.onPresent) platformSeams.onPresent();
    SDL_Renderer* renderer = platformState.renderer;
    if (!renderer) return 0;
    if (SoftDrawingOn()) SoftUpload(platformState.backBuffer);
    SDL_SetRenderTarget(renderer, nullptr);
    // The whole window, as it is now: a maximised window's size can come
    // after SDL last worked out its viewport.
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    int width = 0, height = 0;
    SDL_Rect target{0, 0, kScreenWidth, kScreenHeight};
    if (SDL_GetRendererOutputSize(renderer, &width, &height) == 0 && width > 0 && height > 0) {
        ScreenRect fit = LetterboxRect(width, height);
        target = SDL_Rect{fit.x, fit.y, fit.width, fit.height};
    }
    SDL_RenderCopy(renderer, platformState.backBuffer, nullptr, &target);
    SDL_RenderPresent(renderer);
    return 0;
}

int SetDrawTarget(int target) {
    if (target == -2 && platformState.renderer) SDL_SetRenderTarget(platformState.renderer, platformState.backBuffer);
    return 0;
}

int ClearDrawTarget() {
    ++platformSeams.clearCount;
    SDL_Renderer* renderer = platformState.renderer;
    if (!renderer) return 0;
    if (SoftDrawingOn()) {
        SoftClear();
        return 0;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    return 0;
}

int GetMilliseconds(int) {
    if (platformSeams.virtualClock) {
        uint32_t now = platformSeams.virtualTime;
        platformSeams.virtualTime += static_cast<uint32_t>(platformSeams.clockStep);
        return static_cast<int>(now);
    }
    return static_cast<int>(SDL_GetTicks());
}

int SleepMilliseconds(int milliseconds) {
    if (milliseconds <= 0) return 0;
    platformSeams.sleptMilliseconds += milliseconds;
    if (platformSeams.virtualClock) {
        platformSeams.virtualTime += static_cast<uint32_t>(milliseconds);
        return 0;
    }
    SDL_Delay(static_cast<Uint32>(milliseconds));
    return 0;
}

int WaitMilliseconds(int milliseconds) {
    if (platformSeams.waits.size() < kSeamRecordLimit) platformSeams.waits.push_back(milliseconds);
    if (milliseconds <= 0) return 0;
    if (platformSeams.virtualClock) {
        platformSeams.virtualTime += static_cast<uint32_t>(milliseconds);
        return 0;
    }
    // Keep the window alive while waiting, and stop at once when it closes;
    // the next PumpMessages still sees the close.
    Uint32 start = SDL_GetTicks();
    while (!platformState.closed) {
        if (!platformSeams.nullDrawing && platformState.started) DrainEvents();
        Uint32 spent = SDL_GetTicks() - start;
        if (spent >= static_cast<Uint32>(milliseconds)) break;
        Uint32 left = static_cast<Uint32>(milliseconds) - spent;
        SDL_Delay(left < 5 ? left : 5);
    }
    return 0;
}

int GetLocalDateTime(int dateTime[6]) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    dateTime[0] = local.tm_year + 1900;
    dateTime[1] = local.tm_mon + 1;
    dateTime[2] = local.tm_mday;
    dateTime[3] = local.tm_hour;
    dateTime[4] = local.tm_min;
    dateTime[5] = local.tm_sec;
    return 0;
}

ScreenRect LetterboxRect(int width, int height) {
    ScreenRect rect{0, 0, width, height};
    if (static_cast<long long>(width) * kScreenHeight > static_cast<long long>(height) * kScreenWidth) {
        rect.width = static_cast<int>(static_cast<long long>(height) * kScreenWidth / kScreenHeight);
        rect.x = (width - rect.width) / 2;
    } else {
        rect.height = static_cast<int>(static_cast<long long>(width) * kScreenHeight / kScreenWidth);
        rect.y = (height - rect.height) / 2;
    }
    return rect;
}

void GetWindowSize(int* width, int* height) {
    *width = 0;
    *height = 0;
    if (platformState.window) SDL_GetWindowSize(platformState.window, width, height);
}
