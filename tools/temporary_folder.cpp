#include "temporary_folder.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

struct Slot {
    char path[PATH_MAX];
    pid_t owner;                   // the process that made it, the one that removes it
    volatile sig_atomic_t active;  // set last, cleared first
};
Slot slots[kMaxTemporaryFolders];

const int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Folders within the folder deeper than this are left (the tools make two
// levels at most); each level holds a buffer of this on the stack.
constexpr int kDeepestFolder = 16;
constexpr size_t kListingBytes = 1024;

// One entry as getdents64 lists it.
struct ListedEntry {
    uint64_t inode;
    int64_t offset;
    unsigned short length;
    unsigned char type;
    char name[1];
};

bool IsDotOrDotDot(const char* name) { return name[0] == '.' && (!name[1] || (name[1] == '.' && !name[2])); }

// What follows runs in a signal handler too: only calls that allocate and
// lock nothing. Empties the open folder; a link is removed, never followed.
// An entry made while it runs is taken on the next pass over the folder.
void EmptyFolder(int folder, int depth) {
    alignas(8) char listing[kListingBytes];
    for (int pass = 0; pass < 16; ++pass) {
        if (lseek(folder, 0, SEEK_SET) != 0) return;
        bool found = false, removed = false;
        for (;;) {
            const long got = syscall(SYS_getdents64, folder, listing, sizeof listing);
            if (got <= 0) break;
            for (long at = 0; at < got;) {
                const ListedEntry* entry = reinterpret_cast<const ListedEntry*>(listing + at);
                at += entry->length;
                if (IsDotOrDotDot(entry->name)) continue;
                found = true;
                if (unlinkat(folder, entry->name, 0) == 0) {
                    removed = true;
                    continue;
                }
                if ((errno != EISDIR && errno != EPERM) || depth <= 0) continue;
                const int inner = openat(folder, entry->name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (inner < 0) continue;
                EmptyFolder(inner, depth - 1);
                close(inner);
                if (unlinkat(folder, entry->name, AT_REMOVEDIR) == 0) removed = true;
            }
        }
        if (!found || !removed) return;
    }
}

void RemoveFolder(const char* path) {
    const int folder = open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) return;
    EmptyFolder(folder, kDeepestFolder);
    close(folder);
    rmdir(path);
}

void RemoveOwnFolders() {
    const pid_t self = getpid();
    for (Slot& slot : slots) {
        if (!slot.active || slot.owner != self) continue;
        slot.active = 0;
        RemoveFolder(slot.path);
    }
}

void AtExit() { RemoveOwnFolders(); }

// The handler is reset as it is called (SA_RESETHAND) and the signal held
// until it returns: raised again, the signal then ends the process as it
// would have without the handler.
void OnEndingSignal(int signal) {
    const int saved = errno;
    RemoveOwnFolders();
    raise(signal);
    errno = saved;
}

void RemoveAtTheEnd() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    std::atexit(AtExit);
    struct sigaction handler {};
    handler.sa_handler = OnEndingSignal;
    handler.sa_flags = SA_RESETHAND | SA_RESTART;
    sigemptyset(&handler.sa_mask);
    for (int signal : kEndingSignals) sigaddset(&handler.sa_mask, signal);
    for (int signal : kEndingSignals) {
        // A signal the process ignores (nohup, a background job) or handles
        // itself is left to that.
        struct sigaction old {};
        if (sigaction(signal, nullptr, &old) != 0) continue;
        if ((old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL) continue;
        sigaction(signal, &handler, nullptr);
    }
}

}  // namespace

std::string MakeTemporaryFolder(const char* prefix, std::string* why) {
    const char* base = std::getenv("TMPDIR");
    const bool named = base && *base;
    const std::string where = named ? std::string(base) + " (TMPDIR)" : "/tmp";
    auto fail = [&](const char* what) {
        if (why) *why = "cannot make a scratch folder in " + where + ": " + what;
        return std::string();
    };
    Slot* free = nullptr;
    for (Slot& slot : slots)
        if (!slot.active || slot.owner != getpid()) free = &slot;
    if (!free) return fail("too many scratch folders at once");
    std::error_code error;
    // Absolute, so the folder is found wherever the process has gone.
    std::string pattern =
        std::filesystem::absolute(std::string(named ? base : "/tmp"), error).string() + "/" + prefix + "-XXXXXX";
    if (error) return fail(error.message().c_str());
    if (pattern.size() >= sizeof free->path) return fail(std::strerror(ENAMETOOLONG));
    RemoveAtTheEnd();
    // The ending signals wait while the folder is made and noted, so one that
    // comes between the two still finds it to remove.
    sigset_t ending, before;
    sigemptyset(&ending);
    for (int signal : kEndingSignals) sigaddset(&ending, signal);
    pthread_sigmask(SIG_BLOCK, &ending, &before);
    const bool made = mkdtemp(pattern.data()) != nullptr;
    const int failure = errno;
    if (made) {
        free->active = 0;
        std::memcpy(free->path, pattern.c_str(), pattern.size() + 1);
        free->owner = getpid();
        free->active = 1;
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (!made) return fail(std::strerror(failure));
    return pattern;
}

void RemoveTemporaryFolder(const std::string& folder) {
    for (Slot& slot : slots) {
        if (!slot.active || slot.owner != getpid() || folder != slot.path) continue;
        slot.active = 0;
        RemoveFolder(slot.path);
        return;
    }
}
