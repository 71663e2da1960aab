// Test seams of the platform layer. The game never touches these: tests,
// benchmarks and tools set them before InitLibrary to run the real game
// without a display, a sound card or real time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One drawing operation, as the game asked for it.
enum DrawOp : int {
    DrawOpImage,      // DrawImage: x, y top-left
    DrawOpRotated,    // DrawImageRotated: x, y centre, scale, angle (radians), mirror
    DrawOpQuad,       // DrawImageQuad: corners TL, TR, BR, BL
    DrawOpRectangle,  // DrawRectangle: x, y to x2, y2 (exclusive), color, fill
    DrawOpText,       // DrawFormattedText: x, y, color, text
    DrawOpBlend,      // SetBlendMode: mode in image, alpha (clamped)
};

struct DrawCall {
    int op = DrawOpImage;
    int x = 0, y = 0;
    int x2 = 0, y2 = 0;
    int corners[8] = {};
    int image = 0;             // the handle passed
    int width = 0, height = 0;  // of the picture shown (0 when no picture)
    int alpha = 255;           // blend alpha in force, already clamped
    double scale = 1.0;
    double angle = 0.0;
    int mirror = 0;
    unsigned color = 0;
    int fill = 0;
    int drawn = 0;             // 1 when something was (or, in null drawing, would be) drawn
    std::string text;
};

// One sound or music operation.
enum SoundOp : int {
    SoundOpLoad,        // handle (result), file
    SoundOpVolume,      // handle, volume as passed
    SoundOpPlay,        // handle, playType, fromStart, volume: the handle's volume then (0 when no sound)
    SoundOpMusicPlay,   // file, loop (1 looped), handle: the result (0 started, -1 refused)
    SoundOpMusicStop,
    SoundOpMusicBackEnd,
};

struct SoundCall {
    int op = SoundOpLoad;
    int handle = 0;
    int volume = 0;
    int playType = 0;
    int fromStart = 0;
    int loop = 0;
    std::string file;
};

// Where a handle's picture lies: the whole picture it was cut from and the
// rectangle in it.
struct ImageInfo {
    int source = 0;  // handle of the whole picture
    int x = 0, y = 0, width = 0, height = 0;
    std::string file;  // the whole picture's file name, as loaded
};

// The exit code of a process ended by endAtFileChange.
constexpr int kEndedAtFileChange = 86;

// How many present times and waits the seams keep.
constexpr size_t kSeamRecordLimit = 1 << 16;

struct PlatformSeams {
    // Set before InitLibrary.
    int headless = 0;        // 1: offscreen window, software renderer, dummy audio, scripted input
    int nullDrawing = 0;     // 1: no renderer at all; draws are accepted and do nothing
    int virtualClock = 0;    // 1: GetMilliseconds reads virtualTime instead of the real clock

    // Virtual clock: every GetMilliseconds call returns virtualTime and then
    // moves it on by clockStep, so a busy-wait on the clock still ends.
    uint32_t virtualTime = 0;
    int clockStep = 1;

    // Scripted devices, read by GetInputMask and IsKeyDown while headless.
    int inputWord = 0;
    int scriptedInput = 0;   // 1: GetInputMask reads inputWord in a real window too (preview tools)
    int escDown = 0;
    int spaceDown = 0;
    // 1: a headless run watches the joypads too, so tests can plug in SDL's
    // virtual pads (AttachTestPad) and have the first merged into the word.
    int testPads = 0;

    // Called at the start of every PumpMessages; returning non-zero closes
    // the window there, exactly as the close button would.
    std::function<int()> onPump;
    // Called at every present, after the frame's work: tools read there what
    // a frame left before the next pump (a scene's last frame may reset the
    // game after it).
    std::function<void()> onPresent;
    // Called as ShutDownLibrary begins (a test can take the display away there).
    std::function<void()> onShutDown;
    // Called once the display has gone away under a started game, before the
    // way out's record steps.
    std::function<void()> onDisplayLost;

    // What happened, for tests to read.
    long pumpCount = 0;
    long presentCount = 0;
    long clearCount = 0;
    // The first kSeamRecordLimit presents and waits only: a run of millions
    // of frames keeps no more than a short one needs.
    std::vector<uint32_t> presentTimes;    // GetMilliseconds value at each present (virtual clock)
    std::vector<int> waits;                // argument of each WaitMilliseconds
    long sleptMilliseconds = 0;            // all SleepMilliseconds slept (virtual clock: moved on)
    int requestedWindowMode = -1;
    std::string windowTitle;
    int libraryStarted = 0;                // InitLibrary calls that succeeded
    int libraryShutDown = 0;               // ShutDownLibrary calls after a start
    int failInit = 0;                      // 1: InitLibrary fails as if no window could be had

    // Drawing (set before InitLibrary).
    std::string renderDriver;              // "": SDL's choice; else "software", "opengl", ...
    std::string deviceFolder;              // where the GPUs' device files are looked for ("": /dev)
    int noVsync = 0;                       // 1: present without waiting for the display
    int recordDraws = 0;                   // 1: append every drawing operation to draws
    int drawEveryPixel = 0;                // 1: the CPU drawing draws hidden pixels too (to compare)
    std::vector<DrawCall> draws;

    // Records: non-zero makes every folder lock fail with this error number,
    // as on a file system without locks (ENOLCK, EOPNOTSUPP).
    int lockError = 0;
    // Called just after a folder lock is taken, inside its holder's step: a
    // test stops a copy of the game there, as a debugger or a suspend would.
    std::function<void()> onFolderLocked;
    // Called when a new file's text has been made (CreateFileWhole), before
    // it is written: a test stops a copy there, in the middle of keeping a
    // step.
    std::function<void()> onNewFileText;
    // n > 0: the process ends (_exit(kEndedAtFileChange)) just before the
    // n-th rename or removal of a file that the records' saves would make,
    // as a crash or a power cut there would leave the folder.
    long endAtFileChange = 0;
    long fileChanges = 0;  // renames and removals made so far

    // Sound. Headless runs open no audio device: the mixer runs only in
    // RenderAudioOffline. soundFont: "" searches the system's folders, but
    // headless runs play without one (silence, pieces still run and end);
    // "search" searches in any case; "none" never loads one; else a file.
    std::string soundFont;
    // Called on the loader thread just before it reads the SoundFont (a copy
    // taken when the loader starts), to hold it there.
    std::function<void()> beforeSoundFontLoads;
    int recordSounds = 0;                  // 1: append every sound and music operation to sounds
    std::vector<SoundCall> sounds;
};

extern PlatformSeams platformSeams;

// Back to the start-of-process state (only between runs, never while the library is up).
void ResetPlatformSeams();

// A stand-in pad (SDL's virtual joystick), for runs started with testPads.
// controller 1: a pad in SDL's own controller layout, as SDL drives the
// PlayStation and Switch Pro pads: buttons 0-14 are A B X Y, back, guide,
// start, the stick clicks, the shoulders, then the d-pad up, down, left,
// right (11-14); axes 0-5 the two sticks and the triggers; no hat.
struct TestPad {
    int axes = 2;
    int buttons = 12;
    int hats = 1;
    int controller = 0;
};
// Plugs the pad in; its id, or -1 when it cannot be had. Like a real pad, the
// game sees it come and go at the next PumpMessages, and its controls move
// there too.
int AttachTestPad(const TestPad& pad);
int DetachTestPad(int id);                              // pulls it out
int SetTestPadButton(int id, int button, int down);
int SetTestPadAxis(int id, int axis, int value);        // -32768 .. 32767
int SetTestPadHat(int id, int hat, int value);          // 1 up, 2 right, 4 down, 8 left, or together

// The live window size, for tests of the real window (0, 0 when none).
void GetWindowSize(int* width, int* height);

// Where the 640 x 480 picture goes in a window of that many pixels: as large
// as fits with its 4:3 kept, centred between black bars.
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};
ScreenRect LetterboxRect(int width, int height);

// The 640 x 480 back buffer as 0xAARRGGBB pixels, row by row; -1 without a
// renderer. For tests only: it stalls the renderer.
int ReadBackBuffer(std::vector<uint32_t>* pixels);

// The renderer in use ("" with null drawing) and those SDL offers here.
std::string RendererName();
std::vector<std::string> RenderDriverNames();
// 1 when a GL driver's renderer string (GL_RENDERER) names a rasterizer that
// runs on the processor: the game then draws with its own software drawing,
// unless SDL_RENDER_DRIVER names the renderer.
int IsSoftwareRasterizer(const char* glRenderer);

// What a handle shows; -1 when it is no picture.
int GetImageInfo(int handle, ImageInfo* info);
int CountImageHandles();                   // handles alive (whole pictures and cuts)

// Runs the mixer and the synthesizer for a number of stereo frames at
// kAudioSampleRate into samples (interleaved left, right). -1 while an audio
// device plays (the device then owns the mixer).
constexpr int kAudioSampleRate = 44100;
int RenderAudioOffline(int frames, std::vector<int16_t>* samples);
// Blocks until the SoundFont has loaded (or failed to); returns its path, or "".
std::string WaitForMusicReady();
// The most the synthesizer was asked for in one audio block since the
// library started: events the player sent it, and times a looped piece was
// begun again.
struct MusicBlockLoad {
    int events = 0;
    int restarts = 0;
};
MusicBlockLoad GetBusiestMusicBlock();
double GetSoundGain(int handle);           // the linear gain of a handle's voice; -1 when no sound
int IsSoundPlaying(int handle);
