// Writing a file whole: the one way the game's records (through
// ReplaceFileWhole), the generator's data and the tools' own files are
// written. Above platform/, only the tools include this.
#pragma once

#include <cstddef>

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

// Whether `name` is a temporary name WriteFileWhole gives a file named
// `file` ("<file>.<pid>-<eight hex digits>.tmp"), and the process that made it.
bool IsTemporaryNameOf(const char* name, const char* file, long* pid);
