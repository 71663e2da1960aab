// Other copies of the game, for the tests of what two processes started in
// one folder share: a child process running part of the game in the test's
// folder, and pipes to pass signals and results between them.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>

#include "support/child_process.h"

// A pipe made before the fork, so the test and its copies all hold both ends.
class CopyPipe {
public:
    CopyPipe();
    ~CopyPipe();
    CopyPipe(const CopyPipe&) = delete;
    CopyPipe& operator=(const CopyPipe&) = delete;

    void Send(int signals = 1) { Write(nullptr, static_cast<size_t>(signals)); }
    // Waits for the signals; false when the pipe closed before they came.
    bool Wait(int signals = 1) { return Read(nullptr, static_cast<size_t>(signals)); }
    // One signal, waited for at most that long; false when none came.
    bool WaitWithin(double seconds);
    void Write(const void* bytes, size_t size);  // null bytes: that many signal bytes
    bool Read(void* bytes, size_t size);

private:
    int ends[2] = {-1, -1};
};

// Runs body in a child process of the test, which ends with what body
// returns, at once (no handlers of the test run there); a copy still
// running after `seconds` is ended by its alarm, so a lost signal cannot
// hang the suite. A copy plays several screens: twice the hang limit.
pid_t StartCopy(const std::function<int()>& body, unsigned seconds = static_cast<unsigned>(2 * kHangSeconds));
// Waits for the copy: its exit code, or 128 + the signal that ended it.
int WaitForCopy(pid_t copy);
bool IsCopyRunning(pid_t copy);
