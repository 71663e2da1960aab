/*
 * Reads and writes the files the tools keep, taking only regular files. OpenKeptFile turns
 * OpenRegularFile's result into missing, refused or whole, with a short reason in *why;
 * ReadKeptFile builds on it to read the whole file and close the descriptor; WriteKeptFile checks
 * the path with lstat before handing the text to WriteFileWhole.
 */
#include "kept_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/file_read.h"
#include "platform/file_write.h"

namespace {

// What stands at a path in place of a regular file.
const char* KindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a link";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    // Any mode not named above, such as a character or block device, ends here.
    return "a device";
}

}  // namespace

KeptFileRead OpenKeptFile(const std::string& path, size_t longest, int* fd, size_t* size, std::string* why) {
    const int opened = OpenRegularFile(path.c_str(), fd, size);
    if (opened == FileMissing) {
        *why = "no such file";
        return KeptFileMissing;
    }
    if (opened != FileOpened) {
        // errno is saved before stat can change it, so the reason given is the open's.
        const int error = errno;
        struct stat status {};
        // stat follows links, so a link to a folder is described as a folder.
        if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
            *why = std::string(KindOf(status.st_mode)) + ", not a regular file";
        else
            *why = std::strerror(error);
        return KeptFileRefused;
    }
    if (*size > longest) {
        // A refused file leaves no descriptor open: with longest 4096 and size 5000, why reads
        // "5000 bytes, more than the 4096 such a file can have".
        close(*fd);
        *fd = -1;
        *why = std::to_string(*size) + " bytes, more than the " + std::to_string(longest) + " such a file can have";
        return KeptFileRefused;
    }
    return KeptFileReadWhole;
}

KeptFileRead ReadKeptFile(const std::string& path, size_t longest, std::string* text, std::string* why) {
    int fd = -1;
    size_t size = 0;
    const KeptFileRead opened = OpenKeptFile(path, longest, &fd, &size, why);
    if (opened != KeptFileReadWhole) return opened;
    text->resize(size);
    // errno is cleared so a short read that sets no error can be told from one that does.
    errno = 0;
    const bool read = ReadFileAt(fd, 0, size, reinterpret_cast<unsigned char*>(text->data()));
    const int error = errno;
    close(fd);
    if (!read) {
        text->clear();
        *why = error ? std::strerror(error) : "shorter than when it was opened";
        return KeptFileRefused;
    }
    return KeptFileReadWhole;
}

bool WriteKeptFile(const std::string& path, const std::string& text, std::string* why) {
    struct stat status {};
    // lstat does not follow a link, so the link itself is refused; a missing path passes and is
    // created.
    if (lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        *why = std::string(KindOf(status.st_mode)) + ", not a regular file: left as it is";
        return false;
    }
    const int failed = WriteFileWhole(path.c_str(), text.data(), text.size());
    if (failed != 0) *why = std::strerror(failed);
    return failed == 0;
}
