#include "frontend/record_file.h"

#include <cctype>
#include <cstring>

int ReadRecordInt(std::FILE* file, int32_t* value) {
    int c = getc_unlocked(file);
    while (c != EOF && std::isspace(c)) c = getc_unlocked(file);
    int negative = 0;
    if (c == '-' || c == '+') {
        negative = c == '-';
        c = getc_unlocked(file);
    }
    if (c == EOF || !std::isdigit(c)) {
        if (c != EOF) ungetc(c, file);
        return 0;
    }
    int64_t magnitude = 0;
    while (c != EOF && std::isdigit(c)) {
        if (magnitude <= INT32_MAX) magnitude = magnitude * 10 + (c - '0');
        c = getc_unlocked(file);
    }
    if (c != EOF) ungetc(c, file);
    int64_t result = negative ? -magnitude : magnitude;
    if (result > INT32_MAX) result = INT32_MAX;
    if (result < INT32_MIN) result = INT32_MIN;
    *value = static_cast<int32_t>(result);
    return 1;
}

int AtomicFile::Open(const char* targetPath) {
    if (std::strlen(targetPath) >= sizeof path) return -1;
    std::snprintf(path, sizeof path, "%s", targetPath);
    std::snprintf(temporaryPath, sizeof temporaryPath, "%s.tmp", targetPath);
    failed = 0;
    file = std::fopen(temporaryPath, "w");
    return file ? 0 : -1;
}

int AtomicFile::WriteInt(int32_t value, const char* separator) {
    if (!file || failed) return -1;
    if (std::fprintf(file, "%d%s", value, separator) < 0) failed = 1;
    return failed ? -1 : 0;
}

int AtomicFile::Commit() {
    if (!file) return -1;
    int closeFailed = std::fclose(file) != 0;
    file = nullptr;
    if (failed || closeFailed || std::rename(temporaryPath, path) != 0) {
        std::remove(temporaryPath);
        return -1;
    }
    return 0;
}

void AtomicFile::Abandon() {
    if (file) std::fclose(file);
    file = nullptr;
    std::remove(temporaryPath);
}
