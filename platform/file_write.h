// Writing a file whole: the one way the game's records (through
// ReplaceFileWhole and CreateFileWhole), the generator's data and the tools'
// own files are written. Above platform/, only the tools include this.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <climits>
#include <cstddef>
#include <cstdint>

// Puts `size` bytes at path in place of whatever file or link is there (the
// link itself is replaced, never what it points at): a temporary file of a
// fresh name beside it, made exclusively and never through a link, every
// write and the close checked, flushed to the disk (unless `flush` is false:
// the generator's data, which any build makes again, is not waited for),
// then renamed over. It
// takes the permission bits of the regular file it replaces, or a new
// file's. SIGTERM, SIGINT and SIGHUP wait while it writes, so a process of
// one thread ended by one leaves the old file or the new, and no temporary
// file. Returns 0, or the errno of the step that failed, with what was at
// path as it was and the temporary file gone.
int WriteFileWhole(const char* path, const void* data, size_t size, bool flush = true);

// The steps WriteFileWhole is made of, for the records' saves, which name
// their temporary files after another record and count their renames.
struct TemporaryFile {
    int fd = -1;
    char path[PATH_MAX + 32] = {};
};
// A temporary file of a fresh name for a write of `file` (beside it, named
// "<file>.<pid>-<eight hex digits>.tmp"), made exclusively and never through
// a link, with the permission bits `mode`: 0, or the errno.
int OpenTemporaryFile(const char* file, mode_t mode, TemporaryFile* temporary);
// Every byte written, flushed (when `flush`) and the file closed: 0, or the
// errno, with the temporary file gone.
int FinishTemporaryFile(TemporaryFile* temporary, const void* data, size_t size, bool flush);
// The finished temporary file renamed to path, over what is there, or, when
// `overAFile` is false, only where nothing of that name is: 0, or the errno,
// with the temporary file gone.
int PutTemporaryFileInPlace(TemporaryFile* temporary, const char* path, bool overAFile);
// Gives up a temporary file not yet put in place.
void DropTemporaryFile(TemporaryFile* temporary);

// Whether `name` is a temporary name OpenTemporaryFile gives a file named
// `file`, the process that made it, and the eight digits that tell when it
// began (TemporaryFileBegan).
bool IsTemporaryNameOf(const char* name, const char* file, long* pid, unsigned* mark = nullptr);
// When the temporary file whose name holds `mark` was made, at the latest,
// on the wall clock in nanoseconds (`now` on the same clock): its name
// holds the time rounded down, about to the second.
int64_t TemporaryFileBegan(unsigned mark, int64_t now);
// The wall clock in nanoseconds since 1970, shared by every process of the
// machine.
int64_t WallClockNanoseconds();

// SIGTERM, SIGINT and SIGHUP held back while it lives, and let through after.
class HeldEndingSignals {
public:
    HeldEndingSignals();
    ~HeldEndingSignals();
    HeldEndingSignals(const HeldEndingSignals&) = delete;
    HeldEndingSignals& operator=(const HeldEndingSignals&) = delete;

private:
    sigset_t before;
};
