// Leaks 4242 bytes of its own on purpose, after starting the platform layer
// where libdbus leaks too (an X display named, no session bus): the CTest
// entry leak_check passes only when LeakSanitizer reports exactly that one
// leak of ours. A leak check turned off, or an exception for libdbus grown
// wide enough to hide leaks of the game's own, fails it.
#include <cstdlib>
#include <thread>

#include "platform/headless.h"
#include "platform/platform.h"

namespace {

void* volatile lost = nullptr;

}  // namespace

int main() {
    // The display is named, not reached: libdbus only looks for its name.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    setenv("DISPLAY", ":4093", 1);
    platformSeams.headless = 1;
    platformSeams.nullDrawing = 1;
    if (InitLibrary() != 0) return 2;
    ShutDownLibrary();
    // Made and dropped on a thread that then ends, so no stack or register
    // still holds the address when the check looks.
    std::thread([] {
        lost = std::malloc(4242);
        lost = nullptr;
    }).join();
    return 0;
}
