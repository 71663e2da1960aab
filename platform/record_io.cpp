// Saving the game's records: a file replaced whole through a temporary file
// beside it, a new file made whole, the clean-up of what a killed save left,
// the saves other copies are making, and the lock that lets copies of the
// game sharing a folder take turns at its records.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/headless.h"
#include "platform/platform.h"

namespace {

// Permission bits a new record gets before the umask, as fopen gives them.
constexpr mode_t kNewRecordMode = 0666;
// Fresh temporary names tried before a save gives up.
constexpr int kTemporaryNameTries = 64;
// The longest path a save takes, with room for its temporary name.
constexpr size_t kPathRoom = 512;
constexpr size_t kTemporaryRoom = 32;
// Times the lock is asked for again when a signal breaks in, and how often
// it is asked while it is waited for.
constexpr int kLockInterruptTries = 8;
constexpr long kLockRetryNanoseconds = 1'000'000L;

// The size of a new file's text (CreateFileWhole).
constexpr int kMadeTextRoom = 1024;
// A temporary name tells when its save began in units of 2^30 ns (about a
// second), 24 bits of them (194 days round), and a count of the saves.
constexpr int kStartUnitShift = 30;
constexpr uint32_t kStartUnitMask = 0xffffff;

long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000L + now.tv_nsec;
}

// A name no other save of this or any other process is using: the record it
// is a save of, the process, when the save began (rounded down) and a count
// of the saves. RemoveLeftoverSaveFiles and OldestSaveInProgress know it by
// this form.
void MakeTemporaryName(const char* record, char* out, size_t size) {
    static unsigned counter = 0;
    const uint32_t began = static_cast<uint32_t>(GetWallClockNanoseconds() >> kStartUnitShift) & kStartUnitMask;
    const unsigned mark = (began << 8) | (++counter & 0xff);
    std::snprintf(out, size, "%s.%d-%08x.tmp", record, static_cast<int>(getpid()), mark);
}

// When a save whose temporary name holds `mark` began, at the latest: its
// rounded-down start taken as the last such time not after now.
int64_t SaveStartOf(unsigned mark, int64_t now) {
    const int64_t nowUnits = now >> kStartUnitShift;
    const int64_t behind = (nowUnits - static_cast<int64_t>(mark >> 8)) & kStartUnitMask;
    return (nowUnits - behind) << kStartUnitShift;
}

// The rename or removal of a file a save makes; the seam may end the
// process just before it, as a crash there would.
void CountFileChange() {
    platformSeams.fileChanges += 1;
    if (platformSeams.endAtFileChange > 0 && platformSeams.fileChanges == platformSeams.endAtFileChange)
        _exit(kEndedAtFileChange);
}

// The folder of a path ("." when it has none) into folder, and where its
// own name begins.
bool SplitFolder(const char* path, char* folder, size_t size, const char** name) {
    std::snprintf(folder, size, "%s", ".");
    *name = path;
    const char* slash = std::strrchr(path, '/');
    if (!slash) return true;
    const size_t length = slash == path ? 1 : static_cast<size_t>(slash - path);
    if (length >= size) return false;
    std::memcpy(folder, path, length);
    folder[length] = '\0';
    *name = slash + 1;
    return true;
}

// Whether `name` is one MakeTemporaryName gives a save of `record`
// ("<record>.<pid>-<eight hex digits>.tmp"), the process that made it and
// the eight digits.
bool IsTemporaryNameOf(const char* name, const char* record, long* pid, unsigned* mark = nullptr) {
    const size_t length = std::strlen(record);
    if (std::strncmp(name, record, length) != 0 || name[length] != '.') return false;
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

// A save of another running process may still be writing its file.
bool IsOtherRunningProcess(long pid) {
    if (pid <= 0 || pid > INT32_MAX || pid == static_cast<long>(getpid())) return false;
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t wrote = write(fd, data, size);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        data += wrote;
        size -= static_cast<size_t>(wrote);
    }
    return true;
}

// The file holds exactly this text already.
bool HoldsText(const char* path, const char* text, size_t size) {
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat status {};
    bool same = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && static_cast<uint64_t>(status.st_size) == size;
    char buffer[1 << 14];
    for (size_t at = 0; same && at < size;) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || static_cast<size_t>(got) > size - at ||
            std::memcmp(buffer, text + at, static_cast<size_t>(got)) != 0) {
            same = false;
            break;
        }
        at += static_cast<size_t>(got);
    }
    close(fd);
    return same;
}

// What CanReplaceFile says, with the permission bits of a file that is there.
int InspectFile(const char* path, mode_t* mode) {
    if (!path || std::strlen(path) >= kPathRoom - kTemporaryRoom) return -1;
    struct stat status {};
    if (lstat(path, &status) != 0) return errno == ENOENT ? 1 : -1;
    // Never through a link, never into a FIFO, device or folder; a file the
    // player cannot write is not written, as a direct write would fail; and
    // one the game cannot read holds what it never saw, which stays.
    if (S_ISLNK(status.st_mode)) return kFileIsLink;
    if (!S_ISREG(status.st_mode) || faccessat(AT_FDCWD, path, R_OK | W_OK, AT_EACCESS) != 0) return -1;
    *mode = status.st_mode & 0777;
    return 0;
}

// A temporary file of a fresh name for a save of `record`, made exclusively
// and never through a link: its descriptor, or -1.
int MakeTemporaryFile(const char* record, mode_t mode, char* temporaryPath, size_t size) {
    if (!record || std::strlen(record) >= kPathRoom - kTemporaryRoom) return -1;
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        MakeTemporaryName(record, temporaryPath, size);
        const int fd = open(temporaryPath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The text written, on the disk and the file closed: the temporary file is
// then fit to be renamed over the record. Else it is gone.
bool FinishTemporaryFile(int fd, const char* temporaryPath, const char* text, size_t size) {
    bool ok = WriteAll(fd, text, size);
    ok = ok && fsync(fd) == 0;  // the new text is on the disk before it replaces the old
    ok = close(fd) == 0 && ok;
    if (!ok) unlink(temporaryPath);
    return ok;
}

}  // namespace

int CanReplaceFile(const char* path) {
    mode_t mode = 0;
    return InspectFile(path, &mode);
}

int ReplaceFileWhole(const char* path, const char* text, size_t size) {
    return ReplaceFileWholeAs(path, path, text, size);
}

int ReplaceFileWholeAs(const char* path, const char* temporaryOf, const char* text, size_t size) {
    mode_t mode = 0;
    const int found = InspectFile(path, &mode);
    if (found < 0) return -1;
    const bool exists = found == 0;
    if (exists && HoldsText(path, text, size)) return 0;

    char temporaryPath[kPathRoom + kTemporaryRoom];
    // No rights for anyone else until it has the old file's own.
    const int fd = MakeTemporaryFile(temporaryOf, exists ? S_IRUSR | S_IWUSR : kNewRecordMode, temporaryPath,
                                     sizeof temporaryPath);
    if (fd < 0) return -1;
    if (exists && fchmod(fd, mode) != 0) {
        close(fd);
        unlink(temporaryPath);
        return -1;
    }
    if (!FinishTemporaryFile(fd, temporaryPath, text, size)) return -1;
    CountFileChange();
    if (std::rename(temporaryPath, path) != 0) {
        unlink(temporaryPath);
        return -1;
    }
    return 0;
}

int CreateFileWhole(const char* path, const char* temporaryOf, int (*makeText)(void*, char*, int), void* context) {
    mode_t unused = 0;
    if (InspectFile(path, &unused) != 1) return -1;
    char temporaryPath[kPathRoom + kTemporaryRoom];
    const int fd = MakeTemporaryFile(temporaryOf, kNewRecordMode, temporaryPath, sizeof temporaryPath);
    if (fd < 0) return -1;
    char text[kMadeTextRoom];
    const int length = makeText(context, text, kMadeTextRoom);
    if (length < 0 || length > kMadeTextRoom) {
        close(fd);
        unlink(temporaryPath);
        return -1;
    }
    if (platformSeams.onNewFileText) platformSeams.onNewFileText();
    if (!FinishTemporaryFile(fd, temporaryPath, text, static_cast<size_t>(length))) return -1;
    CountFileChange();
    // Never over a file of that name, should one have come meanwhile.
    if (renameat2(AT_FDCWD, temporaryPath, AT_FDCWD, path, RENAME_NOREPLACE) != 0) {
        const bool unsupported = errno == EINVAL || errno == ENOSYS;
        struct stat status {};
        if (!unsupported || lstat(path, &status) == 0 || std::rename(temporaryPath, path) != 0) {
            unlink(temporaryPath);
            return -1;
        }
    }
    return 0;
}

int RemoveFile(const char* path) {
    if (!path) return -1;
    CountFileChange();
    return unlink(path) == 0 ? 0 : -1;
}

int64_t GetWallClockNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

int GetProcessNumber() { return static_cast<int>(getpid()); }

int ListFolderFiles(const char* folder, const char* prefix, const char* suffix, int (*take)(void*, const char*),
                    void* context) {
    DIR* listing = opendir(folder);
    if (!listing) return 0;
    const int at = dirfd(listing);
    const size_t prefixLength = std::strlen(prefix);
    const size_t suffixLength = std::strlen(suffix);
    while (const dirent* entry = readdir(listing)) {
        const size_t length = std::strlen(entry->d_name);
        if (length < prefixLength + suffixLength || std::strncmp(entry->d_name, prefix, prefixLength) != 0 ||
            std::strcmp(entry->d_name + length - suffixLength, suffix) != 0)
            continue;
        struct stat status {};
        if (fstatat(at, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode))
            take(context, entry->d_name);
    }
    closedir(listing);
    return 0;
}

int64_t OldestSaveInProgress(const char* record, int64_t notBefore) {
    char folder[kPathRoom];
    const char* name = nullptr;
    if (!record || !SplitFolder(record, folder, sizeof folder, &name)) return INT64_MAX;
    DIR* listing = opendir(folder);
    if (!listing) return INT64_MAX;
    const int64_t now = GetWallClockNanoseconds();
    int64_t oldest = INT64_MAX;
    while (const dirent* entry = readdir(listing)) {
        long pid = 0;
        unsigned mark = 0;
        if (!IsTemporaryNameOf(entry->d_name, name, &pid, &mark) || !IsOtherRunningProcess(pid)) continue;
        const int64_t began = SaveStartOf(mark, now);
        if (began >= notBefore && began < oldest) oldest = began;
    }
    closedir(listing);
    return oldest;
}

int RemoveLeftoverSaveFiles(const char* folder, const char* const* records, int count) {
    DIR* listing = opendir(folder);
    if (!listing) return 0;
    const int at = dirfd(listing);
    while (const dirent* entry = readdir(listing)) {
        for (int i = 0; i < count; ++i) {
            long pid = 0;
            if (!records[i] || !IsTemporaryNameOf(entry->d_name, records[i], &pid)) continue;
            // Only the game's own kind of file: never a link, a folder or a FIFO of that name.
            struct stat status {};
            if (fstatat(at, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode) &&
                !IsOtherRunningProcess(pid))
                unlinkat(at, entry->d_name, 0);
            break;
        }
    }
    closedir(listing);
    return 0;
}

int LockFolderWithin(const char* path, int milliseconds) {
    if (!path) return -1;
    // The folder itself is locked, not a file in it: a save renames a new
    // file over its record, and a lock file would be one more file of the
    // game's in the player's folder.
    char folder[kPathRoom];
    const char* name = nullptr;
    if (!SplitFolder(path, folder, sizeof folder, &name)) return -1;
    const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    // A copy stopped inside its step (a suspended process, a debugger) must
    // not stop this one: the lock is waited for no longer than asked.
    const long deadline = MonotonicNanoseconds() + milliseconds * 1'000'000L;
    int result = -1;
    for (int tries = 0; tries < kLockInterruptTries;) {
        int failed = 0;
        if (platformSeams.lockError != 0) {
            failed = -1;
            errno = platformSeams.lockError;
        } else {
            failed = flock(fd, LOCK_EX | LOCK_NB);
        }
        if (failed == 0) {
            if (platformSeams.onFolderLocked) platformSeams.onFolderLocked();
            return fd;
        }
        if (errno == EINTR) {
            ++tries;
            continue;
        }
        // Held by another copy: ask again later. Any other failure (a file
        // system without locks: ENOLCK, EOPNOTSUPP) is no lock to be had.
        result = errno == EWOULDBLOCK ? kFolderLockHeld : -1;
        if (result == -1 || MonotonicNanoseconds() >= deadline) break;
        const timespec pause{0, kLockRetryNanoseconds};
        nanosleep(&pause, nullptr);
    }
    close(fd);
    return result;
}

int LockFolderOf(const char* path) { return LockFolderWithin(path, 0); }

int UnlockFolder(int lock) {
    if (lock < 0) return 0;
    flock(lock, LOCK_UN);
    close(lock);
    return 0;
}
