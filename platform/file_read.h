// Reading the game's own files (screen.txt, the records, pictures, sounds,
// music) without ever waiting on them. Above platform/ only the tools include
// this (their own files, tools/kept_file.*); the game's code reaches it
// through OpenFileForReading.
#pragma once

#include <cstddef>
#include <vector>

// What opening a file for reading found (OpenFileForReading's results).
enum FileOpenResult : int {
    FileOpened = 0,
    FileMissing = 1,     // no file of that name
    FileUnreadable = 2,  // there, but no regular file that can be read
};

// Opens a regular file for reading, never blocking: a FIFO, a device or a
// folder in its place is refused as unreadable, not waited on. *fd is set
// and *size is the file's size only when the result is FileOpened.
int OpenRegularFile(const char* path, int* fd, size_t* size);

// The whole of a regular file of at most maxBytes into *bytes. False when it
// is missing, unreadable, not a regular file, larger, or a read fails.
bool ReadRegularFile(const char* path, size_t maxBytes, std::vector<unsigned char>* bytes);
// The first `count` bytes of an open file, from `offset`; false unless all were there.
bool ReadFileAt(int fd, size_t offset, size_t count, unsigned char* into);
