/*
 * Wraps POSIX pipes, fork, poll and waitpid for tests that run game code in child processes.
 * CopyPipe moves raw bytes or 's' signal bytes, retrying calls cut short by a signal. StartCopy
 * forks a child guarded by an alarm, WaitForCopy reaps it into a single code, and IsCopyRunning
 * checks it without reaping.
 */
#include "support/game_copies.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

CopyPipe::CopyPipe() {
    // When pipe fails, both ends become -1: Write then gives up at its first write, and Read
    // returns false.
    if (pipe(ends) != 0) ends[0] = ends[1] = -1;
}

CopyPipe::~CopyPipe() {
    for (int end : ends)
        if (end >= 0) close(end);
}

void CopyPipe::Write(const void* bytes, size_t size) {
    std::vector<char> signals;
    if (!bytes) {
        signals.assign(size, 's');
        bytes = signals.data();
    }
    const char* at = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t wrote = write(ends[1], at, size);
        if (wrote < 0 && errno == EINTR) continue;
        // End of file or an error other than EINTR stops the write silently, with the rest unsent.
        if (wrote <= 0) return;
        at += wrote;
        size -= static_cast<size_t>(wrote);
    }
}

bool CopyPipe::Read(void* bytes, size_t size) {
    std::vector<char> signals;
    if (!bytes) {
        signals.resize(size);
        bytes = signals.data();
    }
    char* at = static_cast<char*>(bytes);
    while (size > 0) {
        const ssize_t got = read(ends[0], at, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        at += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

bool CopyPipe::WaitWithin(double seconds) {
    pollfd ready{ends[0], POLLIN, 0};
    int polled;
    do polled = poll(&ready, 1, static_cast<int>(seconds * 1000));
    while (polled < 0 && errno == EINTR);
    // poll only reports that a byte is waiting; Wait then consumes that one signal byte.
    return polled == 1 && Wait();
}

pid_t StartCopy(const std::function<int()>& body, unsigned seconds) {
    const pid_t copy = fork();
    if (copy == 0) {
        alarm(seconds);
        // _exit skips atexit handlers and static destructors inherited from the test process.
        _exit(body());
    }
    return copy;
}

int WaitForCopy(pid_t copy) {
    int status = 0;
    while (waitpid(copy, &status, 0) < 0)
        if (errno != EINTR) return -1;
    // A child ended by SIGKILL, signal 9, gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool IsCopyRunning(pid_t copy) {
    // Looked at without reaping it: WaitForCopy still has its end to come.
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(copy), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return false;
    // With WNOHANG, si_pid stays 0 while the child has not yet exited.
    return info.si_pid == 0;
}
