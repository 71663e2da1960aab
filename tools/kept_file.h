// The files the tools keep in the repository (the states beside the golden
// replays, the tables of tests/replays/README.md): read only from a regular
// file and no further than the longest such a file can be, and written whole
// as the game writes its records, never through a link.
#pragma once

#include <cstddef>
#include <string>

enum KeptFileRead : int {
    KeptFileReadWhole = 0,
    KeptFileMissing = 1,  // no file of that name
    KeptFileRefused = 2,  // something else there, or a file too long or unreadable
};

// Opens a regular file (or a link to one) of at most `longest` bytes for
// reading, never waiting on it (a FIFO or a device in its place is refused,
// not opened): KeptFileReadWhole with *fd and its *size set, or why not, in
// a few words, in *why.
KeptFileRead OpenKeptFile(const std::string& path, size_t longest, int* fd, size_t* size, std::string* why);
// The whole of such a file into *text.
KeptFileRead ReadKeptFile(const std::string& path, size_t longest, std::string* text, std::string* why);

// Replaces the regular file at path, or makes it, with text. False with why
// when it cannot: then what was there is as it was, and a link, a folder, a
// FIFO or a device in its place is left alone.
bool WriteKeptFile(const std::string& path, const std::string& text, std::string* why);
