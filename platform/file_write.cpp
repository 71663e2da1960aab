#include "platform/file_write.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// Permission bits a new file gets before the umask, as fopen gives them.
constexpr mode_t kNewFileMode = 0666;
// Fresh temporary names tried before a write gives up.
constexpr int kTemporaryNameTries = 64;
// Room for the temporary name's ending after the path.
constexpr size_t kTemporaryRoom = 32;
constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// A name no other write of this or any other process is using: the process,
// a count of the writes and the clock. IsTemporaryNameOf knows it by this form.
void MakeTemporaryName(const char* path, char* out, size_t size) {
    static unsigned counter = 0;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    unsigned mix = static_cast<unsigned>(now.tv_nsec) ^ (++counter * 2654435761u);
    std::snprintf(out, size, "%s.%d-%08x.tmp", path, static_cast<int>(getpid()), mix);
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t wrote = write(fd, data, size);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote == 0) errno = EIO;
        if (wrote <= 0) return false;
        data += wrote;
        size -= static_cast<size_t>(wrote);
    }
    return true;
}

// The ending signals held back while it lives, and let through after.
class HeldEndingSignals {
public:
    HeldEndingSignals() {
        sigset_t ending;
        sigemptyset(&ending);
        for (int signal : kEndingSignals) sigaddset(&ending, signal);
        pthread_sigmask(SIG_BLOCK, &ending, &before);
    }
    ~HeldEndingSignals() {
        const int saved = errno;
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        errno = saved;
    }

private:
    sigset_t before;
};

}  // namespace

int WriteFileWhole(const char* path, const void* data, size_t size, bool flush) {
    if (!path || !*path) return ENOENT;
    char temporaryPath[PATH_MAX + kTemporaryRoom];
    if (std::strlen(path) >= PATH_MAX) return ENAMETOOLONG;
    struct stat status {};
    const bool keepBits = lstat(path, &status) == 0 && S_ISREG(status.st_mode);
    HeldEndingSignals held;
    int fd = -1;
    for (int attempt = 0; attempt < kTemporaryNameTries && fd < 0; ++attempt) {
        MakeTemporaryName(path, temporaryPath, sizeof temporaryPath);
        // Made exclusively and never through a link, with no rights for
        // anyone else until it has the old file's own.
        fd = open(temporaryPath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  keepBits ? S_IRUSR | S_IWUSR : kNewFileMode);
        if (fd < 0 && errno != EEXIST) return errno;
    }
    if (fd < 0) return EEXIST;
    int failed = keepBits && fchmod(fd, status.st_mode & 0777) != 0 ? errno : 0;
    if (!failed && !WriteAll(fd, static_cast<const char*>(data), size)) failed = errno;
    if (!failed && flush && fsync(fd) != 0) failed = errno;  // on the disk before it replaces the old
    if (close(fd) != 0 && !failed) failed = errno;
    if (!failed && std::rename(temporaryPath, path) != 0) failed = errno;
    if (failed) unlink(temporaryPath);
    return failed;
}

bool IsTemporaryNameOf(const char* name, const char* file, long* pid) {
    const size_t length = std::strlen(file);
    if (std::strncmp(name, file, length) != 0 || name[length] != '.') return false;
    const char* at = name + length + 1;
    long number = 0;
    int digits = 0;
    for (; *at >= '0' && *at <= '9' && digits < 10; ++at, ++digits) number = number * 10 + (*at - '0');
    if (digits == 0 || *at++ != '-') return false;
    for (int i = 0; i < 8; ++i, ++at)
        if (!((*at >= '0' && *at <= '9') || (*at >= 'a' && *at <= 'f'))) return false;
    if (std::strcmp(at, ".tmp") != 0) return false;
    *pid = number;
    return true;
}
