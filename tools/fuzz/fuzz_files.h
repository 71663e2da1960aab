// Shared by the fuzz targets. The game's loaders read files by name, so each
// target works in a temporary folder of its own and writes every input there
// as a real file before it calls the loader.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

inline std::string& Folder() {
    static std::string folder;
    return folder;
}

inline void RemoveFolder() {
    std::error_code error;
    if (!Folder().empty()) std::filesystem::remove_all(Folder(), error);
}

// A new folder under TMPDIR (or /tmp), made the working folder; removed at exit.
inline void EnterFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tarn-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) {
        std::perror("tarn fuzz: temporary folder");
        std::abort();
    }
    Folder() = pattern;
    std::atexit(RemoveFolder);
}

inline void WriteFile(const char* path, const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(path, "wb");
    bool ok = file && (size == 0 || std::fwrite(data, 1, size, file) == size);
    if (file && std::fclose(file) != 0) ok = false;
    if (!ok) {
        std::perror(path);
        std::abort();
    }
}

// A broken promise of the loader is a finding like a crash.
inline void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "tarn fuzz: %s\n", what);
    std::abort();
}

}  // namespace fuzz
