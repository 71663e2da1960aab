#include "written_files.h"

#include <cstdio>
#include <cstring>

#include "platform/file_write.h"

namespace {

std::vector<std::string>& Written() {
    static std::vector<std::string> files;
    return files;
}

} // namespace

int WriteDataFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    // Not flushed to the disk file by file: the next build makes any of it again.
    const int failed = WriteFileWhole(path.c_str(), bytes.data(), bytes.size(), false);
    if (failed != 0) {
        std::fprintf(stderr, "datagen: cannot write %s (%s)\n", path.c_str(), std::strerror(failed));
        return 1;
    }
    Written().push_back(path);
    return 0;
}

const std::vector<std::string>& WrittenFiles() { return Written(); }
