// An X server of a test's own (Xvfb, whose GL is Mesa's llvmpipe), on a
// display number that no other server holds, for the tests of a real window.
#pragma once

#include <sys/types.h>

#include <string>

class TestXServer {
public:
    // Xvfb is installed (a test without it skips).
    static bool Installed();

    TestXServer() = default;
    TestXServer(const TestXServer&) = delete;
    TestXServer& operator=(const TestXServer&) = delete;
    ~TestXServer() { Stop(); }

    // Starts the server and waits for its word that it takes connections;
    // false when it did not start.
    bool Start();
    // Ends it with the signal (at once, by SIGKILL, as a server that dies)
    // and reaps it.
    void Stop(int signal = 15);

    bool Running() const { return pid > 0; }
    const std::string& Display() const { return display; }  // ":N"

private:
    bool StartOn(int number);

    pid_t pid = -1;
    std::string display;
};
