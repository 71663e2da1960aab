// An X server that takes the connection and never answers (stuck, or a
// socket left by one gone): a listening socket of its name, abstract, as
// the X library tries first. It takes the first of :50..:59 that no other
// test holds.
#pragma once

#include <string>

class SilentDisplay {
public:
    SilentDisplay();
    ~SilentDisplay();
    SilentDisplay(const SilentDisplay&) = delete;
    SilentDisplay& operator=(const SilentDisplay&) = delete;
    std::string Name() const { return ":" + std::to_string(number); }
    bool Ready() const { return number >= 0; }

    // True once a client has connected and sent its first request, which
    // this display will never answer.
    bool WaitForStuckClient(int milliseconds);

private:
    int listening = -1;
    int client = -1;
    int number = -1;
};
