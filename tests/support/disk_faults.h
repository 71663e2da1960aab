// What a hostile or unlucky disk does to the record files, made for the
// length of a test: a full disk, the rights of an ordinary user, and a way
// to see whether a path was left as it was.
#pragma once

#include <sys/resource.h>

#include <cstddef>
#include <initializer_list>
#include <string>

// A full disk: while it lives, a file of the process can grow to `bytes` and
// no further. What a write past that does is for the game's own start-up to
// decide (InitLibrary): the signal the system then sends is put back to its
// default, which ends the process, so only the code under test can stop it.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes = 0);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
};

// A disk of its own: a tmpfs of `bytes` mounted on a folder while this
// lives, where the system lets the test mount one (root). Ready() says
// whether it could; Fill() takes what room is left with a file "filler".
class SmallDisk {
public:
    SmallDisk(const std::string& folder, size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool Ready() const { return mounted; }
    bool Fill() const;  // true once a write has found the disk full

private:
    std::string folder;
    bool mounted = false;
};

// The working folder and the paths given handed to an ordinary user, who
// the process then is while this lives: file permissions bind only such a
// user, never root. Run by an ordinary user, it changes nothing.
class OrdinaryUser {
public:
    explicit OrdinaryUser(std::initializer_list<const char*> paths = {});
    ~OrdinaryUser();
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

private:
    bool switched = false;
};

// What is at a path, not following a link: "missing", "fifo 644",
// "link -> target", "folder 755", "device", or "file 600 " and the contents.
std::string DescribePath(const std::string& path);

// Which file stands at a path, without reading it: its inode, size and the
// time it was last written, and for a link those of what it points at too.
// The same before and after: nothing was written there, nor put in its place.
std::string FileIdentity(const std::string& path);

// The names in a folder that end with `ending`, sorted and joined by blanks.
std::string NamesEndingWith(const std::string& folder, const std::string& ending);
