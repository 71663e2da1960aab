#include "frontend/record_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>

#include "platform/platform.h"

namespace {

// Permission bits a new record gets before the umask, as fopen gives them.
constexpr mode_t kNewRecordMode = 0666;
// Fresh temporary names tried before a save gives up.
constexpr int kTemporaryNameTries = 64;

// A name no other save of this or any other process is using: the process,
// a count of the saves and the clock. RemoveLeftoverSaves knows it by this form.
void MakeTemporaryName(const char* path, char* out, size_t size) {
    static unsigned counter = 0;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    unsigned mix = static_cast<unsigned>(now.tv_nsec) ^ (++counter * 2654435761u);
    std::snprintf(out, size, "%s.%d-%08x.tmp", path, static_cast<int>(getpid()), mix);
}

// The folders the records live in, and the records of each.
struct RecordFolder {
    const char* path;
    const char* names[12];
};
constexpr RecordFolder kRecordFolders[] = {
    {".", {"config.dat", "score.dat"}},
    {"Replay",
     {"replay1.dat", "replay2.dat", "replay3.dat", "replay4.dat", "replay5.dat", "replay6.dat", "replay7.dat",
      "replay8.dat", "replay9.dat", "replay10.dat", "replay11.dat", "replay12.dat"}},
};

// Whether `name` is one MakeTemporaryName gives a save of `record`
// ("<record>.<pid>-<eight hex digits>.tmp"), and the process that made it.
bool IsTemporaryNameOf(const char* name, const char* record, long* pid) {
    const size_t length = std::strlen(record);
    if (std::strncmp(name, record, length) != 0 || name[length] != '.') return false;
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

// The record holds exactly this text already.
bool HoldsText(const char* path, const std::string& text) {
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat status {};
    bool same = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
                static_cast<uint64_t>(status.st_size) == text.size();
    char buffer[1 << 14];
    for (size_t at = 0; same && at < text.size();) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || static_cast<size_t>(got) > text.size() - at ||
            std::memcmp(buffer, text.data() + at, static_cast<size_t>(got)) != 0) {
            same = false;
            break;
        }
        at += static_cast<size_t>(got);
    }
    close(fd);
    return same;
}

}  // namespace

int RemoveLeftoverSaves() {
    for (const RecordFolder& folder : kRecordFolders) {
        DIR* listing = opendir(folder.path);
        if (!listing) continue;
        const int at = dirfd(listing);
        while (const dirent* entry = readdir(listing)) {
            for (const char* record : folder.names) {
                long pid = 0;
                if (!record || !IsTemporaryNameOf(entry->d_name, record, &pid)) continue;
                // Only the game's own kind of file: never a link, a folder or a FIFO of that name.
                struct stat status {};
                if (fstatat(at, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode) &&
                    !IsOtherRunningProcess(pid))
                    unlinkat(at, entry->d_name, 0);
                break;
            }
        }
        closedir(listing);
    }
    return 0;
}

int OpenRecordFile(const char* path, std::FILE** file) {
    // The results are the platform's own: opened, missing, unreadable.
    return OpenFileForReading(path, file);
}

int CloseRecordFile(std::FILE* file) {
    const bool readFailed = std::ferror(file) != 0;
    std::fclose(file);
    return readFailed ? -1 : 0;
}

namespace {

// The record files' whitespace, as isspace has it in the C locale.
bool IsRecordSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsRecordDigit(int c) { return c >= '0' && c <= '9'; }

// "%d" on a source of characters (Next, and PutBack of the last one).
template <typename Source>
int ParseRecordInt(Source& source, int32_t* value) {
    int c = source.Next();
    while (IsRecordSpace(c)) c = source.Next();
    int negative = 0;
    if (c == '-' || c == '+') {
        negative = c == '-';
        c = source.Next();
    }
    if (!IsRecordDigit(c)) {
        if (c != EOF) source.PutBack(c);
        return 0;
    }
    int64_t magnitude = 0;
    while (IsRecordDigit(c)) {
        if (magnitude <= INT32_MAX) magnitude = magnitude * 10 + (c - '0');
        c = source.Next();
    }
    if (c != EOF) source.PutBack(c);
    int64_t result = negative ? -magnitude : magnitude;
    if (result > INT32_MAX) result = INT32_MAX;
    if (result < INT32_MIN) result = INT32_MIN;
    *value = static_cast<int32_t>(result);
    return 1;
}

struct StdioSource {
    std::FILE* file;
    int Next() { return getc_unlocked(file); }
    void PutBack(int c) { ungetc(c, file); }
};

struct ReaderSource {
    RecordReader& reader;
    int Next() { return reader.Next(); }
    void PutBack(int) { reader.PutBack(); }
};

}  // namespace

int ReadRecordInt(std::FILE* file, int32_t* value) {
    StdioSource source{file};
    return ParseRecordInt(source, value);
}

RecordReader::RecordReader(std::FILE* file) : file(file) { std::setvbuf(file, nullptr, _IONBF, 0); }

bool RecordReader::Fill() {
    // The last character read stays in front, so it can still be put back.
    if (end > 0) {
        buffer[0] = buffer[end - 1];
        pos = end = 1;
    }
    size_t got = std::fread(buffer + end, 1, sizeof buffer - end, file);
    end += got;
    return got > 0;
}

int RecordReader::ReadInt(int32_t* value) {
    ReaderSource source{*this};
    return ParseRecordInt(source, value);
}

int AtomicFile::Open(const char* targetPath) {
    text.clear();
    failed = 0;
    exists = 0;
    mode = 0;
    if (std::strlen(targetPath) >= sizeof path - 32) return -1;  // room for the temporary name
    std::snprintf(path, sizeof path, "%s", targetPath);
    struct stat status {};
    if (lstat(path, &status) != 0) return errno == ENOENT ? 0 : -1;
    // Never through a link, never into a FIFO, device or folder; a file the
    // player cannot write is not written, as a direct write would fail; and
    // one the game cannot read holds what it never saw, which stays.
    if (!S_ISREG(status.st_mode) || faccessat(AT_FDCWD, path, R_OK | W_OK, AT_EACCESS) != 0) return -1;
    exists = 1;
    mode = status.st_mode & 0777;
    return 0;
}

int AtomicFile::WriteInt(int32_t value, const char* separator) {
    if (failed) return -1;
    char digits[16];
    std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, end.ptr);
    text.append(separator);
    return 0;
}

int AtomicFile::Commit() {
    if (path[0] == '\0' || failed) return -1;
    if (exists && HoldsText(path, text)) return 0;

    char temporaryPath[sizeof path + 32];
    int fd = -1;
    for (int attempt = 0; attempt < kTemporaryNameTries && fd < 0; ++attempt) {
        MakeTemporaryName(path, temporaryPath, sizeof temporaryPath);
        fd = open(temporaryPath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  exists ? S_IRUSR | S_IWUSR : kNewRecordMode);
        if (fd < 0 && errno != EEXIST) return -1;
    }
    if (fd < 0) return -1;
    bool ok = !exists || fchmod(fd, mode) == 0;
    ok = ok && WriteAll(fd, text.data(), text.size());
    ok = ok && fsync(fd) == 0;  // the new text is on the disk before it replaces the old
    ok = close(fd) == 0 && ok;
    ok = ok && std::rename(temporaryPath, path) == 0;
    if (!ok) {
        unlink(temporaryPath);
        return -1;
    }
    return 0;
}

void AtomicFile::Abandon() {
    text.clear();
    path[0] = '\0';
}
