// Reading and writing the record files (config.dat, score.dat, the replays):
// plain text of decimal integers, read value by value.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// What opening a record file for reading found.
enum RecordOpenResult : int {
    RecordOpened = 0,      // a regular file, open for reading
    RecordMissing = 1,     // no file of that name: the caller may write its defaults
    RecordUnreadable = 2,  // there, but not to be read (no permission, not a regular file, ...): left as it is
};

// Opens a record file for reading without ever waiting on it: a FIFO or a
// device in its place is refused as unreadable, not waited on. *file is
// set only when the result is RecordOpened.
int OpenRecordFile(const char* path, std::FILE** file);
// Closes a file from OpenRecordFile: 0, or -1 when a read failed (an I/O
// error, not the end of the file), so what was read cannot be trusted.
int CloseRecordFile(std::FILE* file);

// Reads one decimal integer the way "%d" does: leading whitespace skipped, an
// optional sign, then digits. Returns 1 and stores the value on success; 0
// when no number is there (the offending character stays unread). Values past
// the 32-bit range saturate.
int ReadRecordInt(std::FILE* file, int32_t* value);

// The same reading through a buffer of its own, for the replay files (two
// hundred thousand values each, twelve at once in REPLAY MODE): the file's
// own stdio buffer is turned off and whole blocks are read into this one.
class RecordReader {
public:
    explicit RecordReader(std::FILE* file);
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;
    int ReadInt(int32_t* value);  // as ReadRecordInt

    // The source of the shared parse: the next character, or EOF; one put back.
    int Next() { return pos < end || Fill() ? static_cast<unsigned char>(buffer[pos++]) : EOF; }
    void PutBack() { --pos; }

private:
    bool Fill();
    std::FILE* file;
    size_t pos = 0;
    size_t end = 0;
    char buffer[1 << 16];
};

// Removes what saves of an earlier process left: the temporary files of this
// game's own records (config.dat, score.dat, replay1.dat to replay12.dat),
// by their exact names, in the folders the records live in. A file whose
// process is still running is left alone: that save may yet finish.
int RemoveLeftoverSaves();

// A record file written whole, then put in place of the old one by a rename
// (ReplaceFileWhole): a failed save leaves the old file as it was. A record
// that is a link, not a regular file, not writable, or not readable (its
// contents are the player's, not known to the game) is not replaced. A save
// of what the file already holds writes nothing: the CONFIG screen saves on
// every frame.
struct AtomicFile {
    std::string text;
    int failed = 0;
    int exists = 0;  // the record was there when the save began
    int isLink = 0;  // Open refused it as a link (it is there, and read through)
    char path[512] = "";

    int Open(const char* targetPath);   // 0, or -1 when the record may not be replaced
    int WriteInt(int32_t value, const char* separator);
    int Commit();                       // 0 on success, else -1 and nothing replaced
    void Abandon();
};

// A record's number as the saves write it: "%d " (the number and one blank).
void AppendRecordInt(std::string& text, int32_t value);

// Says on stderr, once for each record in a process, that the record is a
// symbolic link and what the game changes in it is not saved: the game reads
// through a link (a dotfile manager's, say) but never writes through one.
int TellRecordIsLink(const char* path);
// The records TellRecordIsLink has told of in this process.
extern std::vector<std::string> recordLinksTold;

// What a step on a locked record returns when another copy of the game
// holds the folder: nothing was read or written, and the step is to be taken
// again on a later frame (the frame goes on meanwhile).
constexpr int kRecordHeldUp = 1;

// The folder of a record held against the other copies of the game started
// in it, for as long as this lives: a read, change and write of a record
// under it is one step for them. It is asked for without waiting: while
// another copy has it (HeldElsewhere) the step is not taken at all; where the
// file system has no locks, the step goes on unlocked. Never two at once in
// one process.
struct RecordFolderLock {
    // waitMilliseconds: how long another copy's hold is waited out (only on the way out).
    explicit RecordFolderLock(const char* recordPath, int waitMilliseconds = 0);
    ~RecordFolderLock();
    RecordFolderLock(const RecordFolderLock&) = delete;
    RecordFolderLock& operator=(const RecordFolderLock&) = delete;
    bool HeldElsewhere() const;
    int lock = -1;
};
