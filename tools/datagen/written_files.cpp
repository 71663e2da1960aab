#include "written_files.h"

namespace {

std::vector<std::string>& Written() {
    static std::vector<std::string> files;
    return files;
}

} // namespace

void NoteWrittenFile(const std::string& path) { Written().push_back(path); }

const std::vector<std::string>& WrittenFiles() { return Written(); }
