/*
 * Opens and reads regular files without ever waiting on them, and finds the working folder and the
 * folder of the running program. OpenRegularFile is the shared first step: ReadRegularFile reads
 * the whole file through ReadFileAt, and OpenFileForReading wraps the descriptor in a stdio
 * stream. A descriptor opened here is either closed on each later failure or handed on to the
 * caller or the stream.
 */
#include "platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"

int OpenRegularFile(const char* path, int* fd, size_t* size) {
    if (!path) return FileMissing;
    // O_NONBLOCK: opening a FIFO with no writer, or a device, returns at once.
    int opened = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // ENOENT is the only error reported as FileMissing; any other, such as EACCES, is
    // FileUnreadable.
    if (opened < 0) return errno == ENOENT ? FileMissing : FileUnreadable;
    struct stat status {};
    // The negative-size check keeps the cast to size_t below from wrapping.
    if (fstat(opened, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0) {
        close(opened);
        return FileUnreadable;
    }
    *fd = opened;
    *size = static_cast<size_t>(status.st_size);
    return FileOpened;
}

bool ReadFileAt(int fd, size_t offset, size_t count, unsigned char* into) {
    for (size_t done = 0; done < count;) {
        // pread reads at an absolute offset and leaves the descriptor's position alone. A short
        // read resumes at offset + done.
        ssize_t got = pread(fd, into + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        // A result of 0 means end of file before count bytes, as when the file shrank after fstat.
        if (got <= 0) return false;
        done += static_cast<size_t>(got);
    }
    return true;
}

bool ReadRegularFile(const char* path, size_t maxBytes, std::vector<unsigned char>* bytes) {
    int fd = -1;
    size_t size = 0;
    if (OpenRegularFile(path, &fd, &size) != FileOpened) return false;
    // With size 0, the vector is emptied, the read loop never runs, and the result is true.
    bool ok = size <= maxBytes;
    if (ok) {
        bytes->resize(size);
        ok = ReadFileAt(fd, 0, size, bytes->data());
    }
    close(fd);
    return ok;
}

int OpenFileForReading(const char* path, std::FILE** file) {
    int fd = -1;
    size_t size = 0;
    const int opened = OpenRegularFile(path, &fd, &size);
    if (opened != FileOpened) return opened;
    // On success the stream owns fd, and closing the stream closes it.
    std::FILE* stream = fdopen(fd, "r");
    if (!stream) {
        close(fd);
        return FileUnreadable;
    }
    *file = stream;
    return FileOpened;
}

int IsFolder(const char* path) {
    struct stat status {};
    return path && stat(path, &status) == 0 && S_ISDIR(status.st_mode) ? 1 : 0;
}

int GetWorkingFolder(char* folder, size_t size) {
    if (!folder || size == 0 || !getcwd(folder, size)) return -1;
    return 0;
}

int GetProgramFolder(char* folder, size_t size) {
    if (!folder || size == 0) return -1;
    ssize_t length = readlink("/proc/self/exe", folder, size - 1);
    // readlink writes no terminator, so size - 1 leaves room for one. A length that fills that
    // room may be cut short and is refused.
    if (length <= 0 || static_cast<size_t>(length) >= size - 1) return -1;
    folder[length] = '\0';
    char* slash = std::strrchr(folder, '/');
    if (!slash) return -1;
    *(slash == folder ? slash + 1 : slash) = '\0';
    return 0;
}
