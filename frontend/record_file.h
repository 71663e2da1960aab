// Reading and writing the record files (config.dat, score.dat, the replays):
// plain text of decimal integers, read value by value.
#pragma once

#include <cstdint>
#include <cstdio>

// Reads one decimal integer the way "%d" does: leading whitespace skipped, an
// optional sign, then digits. Returns 1 and stores the value on success; 0
// when no number is there (the offending character stays unread). Values past
// the 32-bit range saturate.
int ReadRecordInt(std::FILE* file, int32_t* value);

// A file written whole into a temporary file beside it, and renamed over the
// old one only when every write and the close succeeded: a failed save leaves
// the old file as it was.
struct AtomicFile {
    std::FILE* file = nullptr;
    int failed = 0;
    char path[512] = "";
    char temporaryPath[520] = "";

    int Open(const char* targetPath);   // 0, or -1 when the temporary file cannot be created
    int WriteInt(int32_t value, const char* separator);
    int Commit();                       // 0 on success, else -1 and nothing replaced
    void Abandon();
};
