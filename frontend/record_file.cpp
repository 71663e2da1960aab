/*
 * Implements the record files' reading, writing and folder lock. Reading goes through the
 * platform's opener, and integers are parsed by the shared ParseTextInt. That parse is fed either
 * straight from stdio or from RecordReader's own block buffer, and both feeds give it the same
 * next-character and put-back pair. AtomicFile gathers a save's numbers as text in memory and
 * hands the whole text to ReplaceFileWhole on Commit. RecordFolderLock takes the folder lock in
 * its constructor and gives it up in its destructor.
 */
#include "frontend/record_file.h"

#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/text_int.h"

namespace {

// The folders the records live in, and the records of each.
struct RecordFolder {
    const char* path;
    int count;
    const char* names[12];
};
// The folders and exact names RemoveLeftoverSaves passes on; count says how many of names are
// used, and names holds twelve at most.
constexpr RecordFolder kRecordFolders[] = {
    {".", 2, {"config.dat", "score.dat"}},
    {"Replay",
     12,
     {"replay1.dat", "replay2.dat", "replay3.dat", "replay4.dat", "replay5.dat", "replay6.dat", "replay7.dat",
      "replay8.dat", "replay9.dat", "replay10.dat", "replay11.dat", "replay12.dat"}},
};

}  // namespace

int RemoveLeftoverSaves() {
    for (const RecordFolder& folder : kRecordFolders) RemoveLeftoverSaveFiles(folder.path, folder.names, folder.count);
    return 0;
}

int OpenRecordFile(const char* path, std::FILE** file) {
    // The results are the platform's own: opened, missing, unreadable.
    return OpenFileForReading(path, file);
}

int CloseRecordFile(std::FILE* file) {
    // The error flag is read before fclose, since the stream may not be asked anything once it is
    // closed.
    const bool readFailed = std::ferror(file) != 0;
    std::fclose(file);
    return readFailed ? -1 : 0;
}

namespace {

struct StdioSource {
    std::FILE* file;
    int Next() { return std::getc(file); }
    void PutBack(int c) { std::ungetc(c, file); }
};

// The character is not needed here: the reader's buffer still holds it, and PutBack only steps
// back.
struct ReaderSource {
    RecordReader& reader;
    int Next() { return reader.Next(); }
    void PutBack(int) { reader.PutBack(); }
};

}  // namespace

int ReadRecordInt(std::FILE* file, int32_t* value) {
    StdioSource source{file};
    return ParseTextInt(source, value);
}

// setvbuf has to come before any other operation on the stream.
RecordReader::RecordReader(std::FILE* file) : file(file) { std::setvbuf(file, nullptr, _IONBF, 0); }

// For example, with end at 65536, buffer[0] takes buffer[65535], pos and end become 1, and up to
// 65535 more bytes are read. False at the end of the file or on an error.
bool RecordReader::Fill() {
    // The last character read stays in front, so it can still be put back.
    if (end > 0) {
        buffer[0] = buffer[end - 1];
        pos = end = 1;
    }
    size_t got = std::fread(buffer + end, 1, sizeof buffer - end, file);
    end += got;
    return got > 0;
}

int RecordReader::ReadInt(int32_t* value) {
    ReaderSource source{*this};
    return ParseTextInt(source, value);
}

namespace {

void AppendDigits(std::string& text, int32_t value) {
    char digits[16];
    // Sixteen characters hold any int32, the longest being 11, so to_chars cannot run out of room.
    std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, end.ptr);
}

}  // namespace

void AppendRecordInt(std::string& text, int32_t value) {
    AppendDigits(text, value);
    text.push_back(' ');
}

std::vector<std::string> recordLinksTold;

int TellRecordIsLink(const char* path) {
    // Once a process: CONFIG saves on every frame.
    for (const std::string& name : recordLinksTold)
        if (name == path) return 0;
    recordLinksTold.emplace_back(path);
    std::fprintf(stderr, "%s is a link; changes are not saved\n", path);
    return 0;
}

int AtomicFile::Open(const char* targetPath) {
    text.clear();
    failed = 0;
    exists = 0;
    isLink = 0;
    // A path too long for the field is refused before it is copied, so it is never cut short.
    if (std::strlen(targetPath) >= sizeof path) return -1;
    std::snprintf(path, sizeof path, "%s", targetPath);
    const int found = CanReplaceFile(path);
    isLink = found == kFileIsLink;
    if (found < 0) return -1;
    // Only a result of 0 counts as a record already there.
    exists = found == 0;
    return 0;
}

int AtomicFile::WriteInt(int32_t value, const char* separator) {
    if (failed) return -1;
    AppendDigits(text, value);
    text.append(separator);
    return 0;
}

int AtomicFile::Commit() {
    // After Abandon, or after an Open that was refused early, the emptied path makes Commit fail.
    if (path[0] == '\0' || failed) return -1;
    return ReplaceFileWhole(path, text.data(), text.size());
}

void AtomicFile::Abandon() {
    text.clear();
    path[0] = '\0';
}

RecordFolderLock::RecordFolderLock(const char* recordPath, int waitMilliseconds)
    : lock(LockFolderWithin(recordPath, waitMilliseconds)) {}

RecordFolderLock::~RecordFolderLock() { UnlockFolder(lock); }

bool RecordFolderLock::HeldElsewhere() const { return lock == kFolderLockHeld; }
