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

#include "platform/file_write.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

// Permission bits a new record gets before the umask, as fopen gives them.
constexpr mode_t kNewRecordMode = 0666;
// The longest path a save takes, with room for its temporary name.
constexpr size_t kPathRoom = 512;
constexpr size_t kTemporaryRoom = 32;
// Times the lock is asked for again when a signal breaks in, and how often
// it is asked while it is waited for.
constexpr int kLockInterruptTries = 8;
constexpr long kLockRetryNanoseconds = 1'000'000L;

// The size of a new file's text (CreateFileWhole).
constexpr int kMadeTextRoom = 1024;

long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000L + now.tv_nsec;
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

// A save of another running process may still be writing its file.
bool IsOtherRunningProcess(long pid) {
    if (pid <= 0 || pid > INT32_MAX || pid == static_cast<long>(getpid())) return false;
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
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

    HeldEndingSignals held;
    TemporaryFile temporary;
    // No rights for anyone else until it has the old file's own.
    if (OpenTemporaryFile(temporaryOf, exists ? S_IRUSR | S_IWUSR : kNewRecordMode, &temporary) != 0) return -1;
    if (exists && fchmod(temporary.fd, mode) != 0) {
        DropTemporaryFile(&temporary);
        return -1;
    }
    if (FinishTemporaryFile(&temporary, text, size, true) != 0) return -1;
    CountFileChange();
    return PutTemporaryFileInPlace(&temporary, path, true) == 0 ? 0 : -1;
}

int CreateFileWhole(const char* path, const char* temporaryOf, int (*makeText)(void*, char*, int), void* context) {
    mode_t unused = 0;
    if (InspectFile(path, &unused) != 1) return -1;
    HeldEndingSignals held;
    TemporaryFile temporary;
    if (OpenTemporaryFile(temporaryOf, kNewRecordMode, &temporary) != 0) return -1;
    char text[kMadeTextRoom];
    const int length = makeText(context, text, kMadeTextRoom);
    if (length < 0 || length > kMadeTextRoom) {
        DropTemporaryFile(&temporary);
        return -1;
    }
    if (platformSeams.onNewFileText) platformSeams.onNewFileText();
    if (FinishTemporaryFile(&temporary, text, static_cast<size_t>(length), true) != 0) return -1;
    CountFileChange();
    // Never over a file of that name, should one have come meanwhile.
    return PutTemporaryFileInPlace(&temporary, path, false) == 0 ? 0 : -1;
}

int RemoveFile(const char* path) {
    if (!path) return -1;
    CountFileChange();
    return unlink(path) == 0 ? 0 : -1;
}

int64_t GetWallClockNanoseconds() { return WallClockNanoseconds(); }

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
        const int64_t began = TemporaryFileBegan(mark, now);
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
