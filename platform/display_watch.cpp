// A display that never answers, or that goes away under the game.
//
// A display that takes the connection and never answers would hold the start
// for good, and a player who started the game from a menu would see nothing:
// the video start has a deadline, after which the game says so and ends.
//
// An X server that goes away (a logout: SIGTERM, then the server ends a
// moment later) makes the next X call fail. X's own handler of that failure
// calls exit(), whose exit handlers would shut the library down again on the
// dead connection, where SDL waits for an answer for ever. The game's own
// handler ends the process there and then instead: no SDL call is made on
// the dead connection, the record steps of the way out are taken first, and
// every record is whole, since each save is written and renamed in full
// before the game makes its next call into the library.
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/platform_state.h"

namespace {

constexpr int kDisplayAnswerSeconds = 10;

// What the display variables say, for a line about the display: "DISPLAY=:0",
// "DISPLAY=:0, WAYLAND_DISPLAY=wayland-0", or "" when neither is set.
std::string DisplayNames() {
    std::string names;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = SDL_getenv(variable);
        if (!value || !*value) continue;
        if (!names.empty()) names += ", ";
        names += std::string(variable) + "=" + value;
    }
    return names;
}

// --- The start's deadline --------------------------------------------------

// Made before the timer is set: the handler only writes it out.
char deadlineLine[512];
size_t deadlineLength = 0;
timer_t deadlineTimer{};
bool deadlineSet = false;
struct sigaction alarmBefore {};

void DeadlinePassed(int) {
    // Only what a signal handler may call; nothing has been written yet.
    ssize_t written = write(STDERR_FILENO, deadlineLine, deadlineLength);
    (void)written;
    _exit(-1);
}

// --- The display gone --------------------------------------------------------

// Xlib's handler of a lost connection, int (*)(Display*), set through the
// library SDL itself loads: the game links no X library of its own.
using LostConnectionHandler = int (*)(void*);
using SetLostConnectionHandler = LostConnectionHandler (*)(LostConnectionHandler);

void* xlib = nullptr;
SetLostConnectionHandler setLostConnectionHandler = nullptr;
LostConnectionHandler handlerBefore = nullptr;

int (*wayOutSteps)() = nullptr;
bool exitUnderWay = false;
int exitUnderWayStatus = 0;

[[noreturn]] void EndWithoutTheDisplay() {
    static bool ending = false;
    if (ending) _exit(exitUnderWay ? exitUnderWayStatus : 0);
    ending = true;
    const std::string names = DisplayNames();
    const std::string display = names.empty() ? std::string("its display") : "its display (" + names + ")";
    if (!platformState.started) {
        // Nothing is written before the start is done.
        std::fprintf(stderr, "Tarn's Hollow cannot start: %s went away\n", display.c_str());
        _exit(-1);
    }
    // The window is gone as if closed from outside: the game's way out, with
    // no call into the library.
    if (platformSeams.onDisplayLost) platformSeams.onDisplayLost();
    if (wayOutSteps) wayOutSteps();
    std::fprintf(stderr, "Tarn's Hollow: %s went away, and the game ended with it\n", display.c_str());
    _exit(exitUnderWay ? exitUnderWayStatus : 0);
}

int DisplayLost(void*) { EndWithoutTheDisplay(); }

}  // namespace

void SetWayOutSteps(int (*steps)()) { wayOutSteps = steps; }

void NoteExitUnderWay(int status) {
    exitUnderWay = true;
    exitUnderWayStatus = status;
}

void StartDisplayDeadline() {
    if (deadlineSet) return;
    const std::string names = DisplayNames();
    const int length = std::snprintf(deadlineLine, sizeof deadlineLine,
                                     "Tarn's Hollow cannot start: its display does not answer (%s%sno answer in %d s)\n",
                                     names.c_str(), names.empty() ? "" : ", ", kDisplayAnswerSeconds);
    deadlineLength = length < 0 ? 0 : length >= static_cast<int>(sizeof deadlineLine) ? sizeof deadlineLine - 1
                                                                                     : static_cast<size_t>(length);
    struct sigaction onAlarm {};
    onAlarm.sa_handler = DeadlinePassed;
    sigemptyset(&onAlarm.sa_mask);
    sigaction(SIGALRM, &onAlarm, &alarmBefore);
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGALRM;
    if (timer_create(CLOCK_MONOTONIC, &event, &deadlineTimer) != 0) {
        sigaction(SIGALRM, &alarmBefore, nullptr);
        return;
    }
    itimerspec when{};
    when.it_value.tv_sec = kDisplayAnswerSeconds;
    timer_settime(deadlineTimer, 0, &when, nullptr);
    deadlineSet = true;
}

void StopDisplayDeadline() {
    if (!deadlineSet) return;
    timer_delete(deadlineTimer);
    sigaction(SIGALRM, &alarmBefore, nullptr);
    deadlineSet = false;
}

void WatchForLostDisplay() {
    if (xlib) return;
    // Loaded already when SDL speaks X; where there is no X library, there
    // is no X display to lose.
    xlib = SDL_LoadObject("libX11.so.6");
    if (!xlib) {
        SDL_ClearError();
        return;
    }
    setLostConnectionHandler =
        reinterpret_cast<SetLostConnectionHandler>(SDL_LoadFunction(xlib, "XSetIOErrorHandler"));
    if (!setLostConnectionHandler) {
        SDL_ClearError();
        SDL_UnloadObject(xlib);
        xlib = nullptr;
        return;
    }
    handlerBefore = setLostConnectionHandler(DisplayLost);
}

void StopWatchingForLostDisplay() {
    if (!xlib) return;
    setLostConnectionHandler(handlerBefore);
    SDL_UnloadObject(xlib);
    xlib = nullptr;
    setLostConnectionHandler = nullptr;
    handlerBefore = nullptr;
}
