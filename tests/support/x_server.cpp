#include "support/x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

constexpr const char* kXvfb = "/usr/bin/Xvfb";

}  // namespace

bool TestXServer::Installed() { return access(kXvfb, X_OK) == 0; }

bool TestXServer::Start() {
    if (!Installed()) return false;
    // The server tells its number on a pipe once it takes connections
    // (-displayfd), and ends at once when another server holds the number.
    for (int attempt = 0; attempt < 8 && !Running(); ++attempt) {
        const int number = 300 + (getpid() * 7 + attempt * 131) % 3000;
        const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
        if (access(lock.c_str(), F_OK) == 0) continue;
        StartOn(number);
    }
    return Running();
}

bool TestXServer::StartOn(int number) {
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return false;
    const std::string name = ":" + std::to_string(number);
    const std::string readyFd = std::to_string(ready[1]);
    pid = fork();
    if (pid == 0) {
        fcntl(ready[1], F_SETFD, 0);
        std::freopen("/dev/null", "w", stderr);
        // -noreset: no reset when its last client leaves, which would refuse the next.
        execl(kXvfb, kXvfb, name.c_str(), "-displayfd", readyFd.c_str(), "-noreset", "-screen", "0", "1024x768x24",
              "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    std::string answer;
    if (pid > 0) {
        // Generous: a loaded machine can take long to start a server.
        pollfd wait{ready[0], POLLIN, 0};
        char text[16];
        while (answer.find('\n') == std::string::npos && poll(&wait, 1, 60 * 1000) > 0) {
            const ssize_t got = read(ready[0], text, sizeof text);
            if (got <= 0) break;  // it ended: the number is taken
            answer.append(text, static_cast<size_t>(got));
        }
    }
    close(ready[0]);
    if (answer == std::to_string(number) + "\n") {
        display = name;
        return true;
    }
    Stop();
    return false;
}

void TestXServer::Stop(int signal) {
    if (pid <= 0) return;
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    // A server killed outright leaves its lock and socket behind: gone with
    // it, so that the number is free for the next.
    if (!display.empty()) {
        const std::string number = display.substr(1);
        const std::string lock = "/tmp/.X" + number + "-lock";
        if (std::FILE* file = std::fopen(lock.c_str(), "r")) {
            long holder = 0;
            const bool ours = std::fscanf(file, "%ld", &holder) == 1 && holder == pid;
            std::fclose(file);
            if (ours) {
                unlink(("/tmp/.X11-unix/X" + number).c_str());
                unlink(lock.c_str());
            }
        }
    }
    pid = -1;
    display.clear();
}
