/*
 * Starts a separate program for a test, watches it and reads this process's own counters.
 * StartChild builds the environment, arguments and output paths before fork; the child then resets
 * its signals, applies an optional file-size limit, redirects stdout and stderr, optionally
 * switches user and group, enters its folder and execs, each failing step exiting with its own
 * code. WaitForChild polls against a deadline, KillChild ends and reaps, and RunChildToItsEnd
 * combines them into one status. FindOtherUser and MakeReadOnlyForChild let a root test run the
 * child as nobody against a folder it cannot write.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Fractional seconds are converted to the clock's tick type, so 0.5 gives a point half a second
// ahead.
Clock::time_point SecondsFromNow(double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Copies the inherited environment minus any name in unset or set, then appends set's entries, so
// a set name appears once, with its new value.
std::vector<std::string> ChildEnvironment(const ChildProgram& child) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        const std::string name = variable.substr(0, variable.find('='));
        bool dropped = false;
        for (const std::string& unset : child.unset) dropped = dropped || name == unset;
        for (const auto& [setName, value] : child.set) dropped = dropped || name == setName;
        if (!dropped) environment.push_back(variable);
    }
    for (const auto& [name, value] : child.set) environment.push_back(name + "=" + value);
    return environment;
}

}  // namespace

pid_t StartChild(const ChildProgram& child) {
    // Everything the child needs is made before the fork: after it, only
    // calls that are safe there.
    std::vector<std::string> environment = ChildEnvironment(child);
    std::vector<char*> envp;
    // These pointers point into environment and words, which must stay alive until execve; both
    // live to the end of the function.
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::vector<std::string> words = {child.program};
    words.insert(words.end(), child.arguments.begin(), child.arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // An empty path sends that stream to /dev/null.
    const std::string errorFile = child.errorFile.empty() ? "/dev/null" : child.errorFile;
    const std::string outputFile = child.outputFile.empty() ? "/dev/null" : child.outputFile;

    const pid_t pid = fork();
    // The parent gets the child's pid, or -1 when fork failed; only the child, with pid 0, goes
    // on.
    if (pid != 0) return pid;
    // The test's own handlers and mask are not the child's.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    // With the default action, writing past the file-size limit ends the child by SIGXFSZ instead
    // of failing the write.
    signal(SIGXFSZ, SIG_DFL);
    if (child.fileSizeLimit >= 0) {
        rlimit limit{};
        // Read first so the hard limit stays as it was and only the soft limit changes.
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = static_cast<rlim_t>(child.fileSizeLimit);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
    }
    const int output = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errors = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // O_TRUNC gives every run empty files; 126 when a file cannot be opened or put on descriptor 1
    // or 2.
    if (output < 0 || errors < 0 || dup2(output, 1) < 0 || dup2(errors, 2) < 0) _exit(126);
    // Groups are dropped and set before setuid, because once root is given up the process can no
    // longer change them.
    if (child.groupId >= 0 && (setgroups(0, nullptr) != 0 || setgid(static_cast<gid_t>(child.groupId)) != 0))
        _exit(125);
    if (child.userId >= 0 && setuid(static_cast<uid_t>(child.userId)) != 0) _exit(125);
    if (chdir(child.folder.c_str()) != 0) _exit(126);
    // execve does no PATH search, so program must be a path; reaching the next line means exec
    // failed, hence 127.
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
}

bool FindOtherUser(int* userId, int* groupId) {
    // Only root can switch users, so any other caller gets false.
    if (geteuid() != 0) return false;
    const passwd* nobody = getpwnam("nobody");
    if (!nobody || nobody->pw_uid == 0) return false;
    // Whether the system lets this process become it (a user namespace may not).
    const pid_t pid = fork();
    if (pid == 0) _exit(setgroups(0, nullptr) == 0 && setgid(nobody->pw_gid) == 0 && setuid(nobody->pw_uid) == 0 ? 0 : 1);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    *userId = static_cast<int>(nobody->pw_uid);
    *groupId = static_cast<int>(nobody->pw_gid);
    return true;
}

bool MakeReadOnlyForChild(ChildProgram* child, const std::string& within, const std::string& folder) {
    if (geteuid() == 0) {
        if (!FindOtherUser(&child->userId, &child->groupId)) return false;
        // 0711 lets the other user pass through within without listing it.
        if (chmod(within.c_str(), 0711) != 0) return false;
    }
    // 0555 leaves the folder readable and enterable but not writable; a non-root caller changes
    // only this.
    return chmod(folder.c_str(), 0555) == 0;
}

bool WaitForChild(pid_t pid, double seconds, int* status) {
    const Clock::time_point until = SecondsFromNow(seconds);
    for (;;) {
        // WNOHANG gives 0 while the child still runs; -1, e.g. for no such child, ends the wait
        // with false.
        const pid_t ended = waitpid(pid, status, WNOHANG);
        if (ended == pid) return true;
        if (ended < 0 || Clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void KillChild(pid_t pid) {
    if (pid <= 0) return;
    // SIGKILL cannot be caught or ignored; waitpid then reaps the child so none is left behind.
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
}

int RunChildToItsEnd(const ChildProgram& child, double seconds) {
    const pid_t pid = StartChild(child);
    if (pid <= 0) return -1;
    int status = 0;
    if (!WaitForChild(pid, seconds, &status)) {
        KillChild(pid);
        return -1;
    }
    // Death by a signal is reported as 128 + its number, e.g. SIGKILL 9 gives 137; -1 means the
    // start failed or the wait timed out.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool WaitForFile(const std::string& path, double seconds) {
    const Clock::time_point until = SecondsFromNow(seconds);
    std::error_code ignored;
    // The error-code overload makes an unreadable path count as absent instead of throwing.
    while (!std::filesystem::exists(path, ignored)) {
        if (Clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

double ResidentMegabytes() {
    long pages = 0, resident = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm) {
        // statm's second field is resident pages; times the page size over 2^20 gives MiB, e.g.
        // 2560 pages of 4096 bytes give 10.
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

long long BytesReadSoFar() {
    long long bytes = -1;
    if (std::FILE* io = std::fopen("/proc/self/io", "r")) {
        // The format expects rchar on the first line of /proc/self/io; -1 when the file is missing
        // or does not match.
        if (std::fscanf(io, "rchar: %lld", &bytes) != 1) bytes = -1;
        std::fclose(io);
    }
    return bytes;
}
