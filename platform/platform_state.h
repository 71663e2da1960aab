// State shared by the platform layer's own files (window, drawing, pictures,
// sound). Nothing outside platform/ includes this.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

struct PlatformState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* backBuffer = nullptr;   // the persistent 640 x 480 draw target
    SDL_Joystick* joystick = nullptr;          // the first joypad, or nullptr
    SDL_GameController* controller = nullptr;  // the same pad in SDL's controller layout, when SDL knows it
    int padsOn = 0;                            // 1: the joypads are watched (not in headless runs unless asked)
    int started = 0;
    int stopping = 0;                    // ShutDownLibrary under way: a second call returns at once
    int closed = 0;                      // sticky: once closed, every PumpMessages returns -1
    int hadFocus = 0;
    int minimized = 0;
    int focused = 0;
    int windowMode = 1;
    char title[128] = "";
    int blendAlpha = 255;                // alpha set by SetBlendMode, already clamped
    int keepPixels = 0;                  // 1: pictures keep their pixels, and get no texture
};

extern PlatformState platformState;

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// SDL draws into memory only: its offscreen or dummy video driver (window.cpp).
bool VideoDriverHasNoScreen();

// With a real window: its events taken while the game is busy elsewhere (a
// long load), so that it stays alive and a close is seen; 1 once it has
// been closed (window.cpp).
int WindowClosedMeanwhile();

// A display that never answers or goes away (display_watch.cpp). The
// deadline runs from before the video starts until the window and its
// drawing are up: a start the display does not answer in time ends with one
// line and -1, nothing written. From the video start to the end of the
// shutdown, an X display that goes away ends the process at once, without
// another call into the library: during the start as a failed start, after
// it as a window closed from outside (the way out's record steps taken, the
// exit code 0, or that of an exit already under way).
void StartDisplayDeadline();
void StopDisplayDeadline();
void WatchForLostDisplay();
void StopWatchingForLostDisplay();
void NoteExitUnderWay(int status);

// The first joypad (joypad.cpp): opened at start-up and as pads come and go.
void OpenFirstJoypad();
void CloseJoypad();
void HandleJoypadEvent(const SDL_Event& event);
int JoypadMask();  // its buttons and directions as input-word bits; 0 without a pad
void DetachAllTestPads();

// Hooks of the drawing, picture and sound files, called by start-up and shutdown.
int StartDrawing();
void StopDrawing();
void StartAudio();
void StopAudio();
void ReleaseImages();
// Room for the kept pixels of a picture (nullptr when there is none left),
// all given back at once when the pictures go.
uint32_t* TakePixelBlock(size_t count);
void ReleasePixelBlocks();

// A picture ready to draw: its texture (nullptr with null drawing) and the
// rectangle of the texture it shows. 0, or -1 when the handle is no picture.
struct ImageView {
    SDL_Texture* texture = nullptr;
    SDL_Rect rect{};
    int textureWidth = 0;
    int textureHeight = 0;
};
int LookUpImage(int handle, ImageView* view);
// 1 when the handle is a loaded picture (or a cut of one).
int IsImageHandle(int handle);
// The decoded pixels of a picture, kept when the software drawing is in use
// (0xAARRGGBB, black already transparent); pitch is in pixels.
struct PixelView {
    const uint32_t* pixels = nullptr;
    int pitch = 0;
    SDL_Rect rect{};
    int smooth = 0;  // 1: sampled between pixels when scaled or turned (SetImageSmoothing)
};
// 0, or -1 when the handle is no picture or its picture keeps no pixels.
int LookUpPixels(int handle, PixelView* view);
