#include "platform/file_write.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// Permission bits a new file gets before the umask, as fopen gives them.
constexpr mode_t kNewFileMode = 0666;
// Fresh temporary names tried before a write gives up.
constexpr int kTemporaryNameTries = 64;
constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};
// A temporary name tells when its file was made in units of 2^30 ns (about
// a second), 24 bits of them (194 days round), and a count of the writes.
constexpr int kStartUnitShift = 30;
constexpr uint32_t kStartUnitMask = 0xffffff;

// A name no other write of this or any other process is using: the file it
// is a write of, the process, when the write began (rounded down) and a
// count of the writes. IsTemporaryNameOf knows it by this form.
void MakeTemporaryName(const char* file, char* out, size_t size) {
    static unsigned counter = 0;
    const uint32_t began = static_cast<uint32_t>(WallClockNanoseconds() >> kStartUnitShift) & kStartUnitMask;
    const unsigned mark = (began << 8) | (++counter & 0xff);
    std::snprintf(out, size, "%s.%d-%08x.tmp", file, static_cast<int>(getpid()), mark);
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

}  // namespace

HeldEndingSignals::HeldEndingSignals() {
    sigset_t ending;
    sigemptyset(&ending);
    for (int signal : kEndingSignals) sigaddset(&ending, signal);
    pthread_sigmask(SIG_BLOCK, &ending, &before);
}

HeldEndingSignals::~HeldEndingSignals() {
    const int saved = errno;
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    errno = saved;
}

int64_t WallClockNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

int64_t TemporaryFileBegan(unsigned mark, int64_t now) {
    const int64_t nowUnits = now >> kStartUnitShift;
    const int64_t behind = (nowUnits - static_cast<int64_t>(mark >> 8)) & kStartUnitMask;
    return (nowUnits - behind) << kStartUnitShift;
}

int OpenTemporaryFile(const char* file, mode_t mode, TemporaryFile* temporary) {
    temporary->fd = -1;
    if (!file || !*file) return ENOENT;
    if (std::strlen(file) >= PATH_MAX) return ENAMETOOLONG;
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        MakeTemporaryName(file, temporary->path, sizeof temporary->path);
        temporary->fd = open(temporary->path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (temporary->fd >= 0) return 0;
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

int FinishTemporaryFile(TemporaryFile* temporary, const void* data, size_t size, bool flush) {
    int failed = WriteAll(temporary->fd, static_cast<const char*>(data), size) ? 0 : errno;
    if (!failed && flush && fsync(temporary->fd) != 0) failed = errno;  // on the disk before it replaces the old
    if (close(temporary->fd) != 0 && !failed) failed = errno;
    temporary->fd = -1;
    if (failed) unlink(temporary->path);
    return failed;
}

int PutTemporaryFileInPlace(TemporaryFile* temporary, const char* path, bool overAFile) {
    int failed = 0;
    if (overAFile) {
        if (std::rename(temporary->path, path) != 0) failed = errno;
    } else if (renameat2(AT_FDCWD, temporary->path, AT_FDCWD, path, RENAME_NOREPLACE) != 0) {
        // A file system without the exclusive rename: a plain one, where
        // nothing of that name is now.
        failed = errno;
        struct stat status {};
        if ((failed == EINVAL || failed == ENOSYS) && lstat(path, &status) != 0)
            failed = std::rename(temporary->path, path) == 0 ? 0 : errno;
    }
    if (failed) unlink(temporary->path);
    return failed;
}

void DropTemporaryFile(TemporaryFile* temporary) {
    if (temporary->fd >= 0) close(temporary->fd);
    temporary->fd = -1;
    unlink(temporary->path);
}

int WriteFileWhole(const char* path, const void* data, size_t size, bool flush) {
    if (!path || !*path) return ENOENT;
    struct stat status {};
    const bool keepBits = lstat(path, &status) == 0 && S_ISREG(status.st_mode);
    HeldEndingSignals held;
    TemporaryFile temporary;
    // No rights for anyone else until it has the old file's own.
    int failed = OpenTemporaryFile(path, keepBits ? S_IRUSR | S_IWUSR : kNewFileMode, &temporary);
    if (failed) return failed;
    if (keepBits && fchmod(temporary.fd, status.st_mode & 0777) != 0) {
        failed = errno;
        DropTemporaryFile(&temporary);
        return failed;
    }
    failed = FinishTemporaryFile(&temporary, data, size, flush);
    if (!failed) failed = PutTemporaryFileInPlace(&temporary, path, true);
    return failed;
}

bool IsTemporaryNameOf(const char* name, const char* file, long* pid, unsigned* mark) {
    const size_t length = std::strlen(file);
    if (std::strncmp(name, file, length) != 0 || name[length] != '.') return false;
    const char* at = name + length + 1;
    long number = 0;
    int digits = 0;
    for (; *at >= '0' && *at <= '9' && digits < 10; ++at, ++digits) number = number * 10 + (*at - '0');
    if (digits == 0 || *at++ != '-') return false;
    unsigned hex = 0;
    for (int i = 0; i < 8; ++i, ++at) {
        if (*at >= '0' && *at <= '9')
            hex = hex * 16 + static_cast<unsigned>(*at - '0');
        else if (*at >= 'a' && *at <= 'f')
            hex = hex * 16 + static_cast<unsigned>(*at - 'a' + 10);
        else
            return false;
    }
    if (std::strcmp(at, ".tmp") != 0) return false;
    *pid = number;
    if (mark) *mark = hex;
    return true;
}
