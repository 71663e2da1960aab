// Compiled into every program of the sanitizer and fuzz builds (never into
// the game a player runs): LeakSanitizer asks each program for these by name
// when it starts, so they hold however the program is run (ctest, a child
// process of a test, a test program run by hand), with no environment at all.
//
// SDL asks D-Bus for the session bus whenever it starts. Where no bus is
// named (DBUS_SESSION_BUS_ADDRESS unset) but an X display is (an ssh -X
// login, a bare startx, a CI job with Xvfb), libdbus tries to start one
// through dbus-launch, fails, and never frees what it allocated on the way:
// a leak inside a system library that the game cannot mend. That library's
// leaks alone are let pass; a leak of the game's own still fails the run
// (the CTest entry leak_check shows it).
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

// The leak let pass says nothing either: a program's error output is what
// it would be without it (the tests read the game's one line there).
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_options() {
    return "print_suppressions=0";
}
