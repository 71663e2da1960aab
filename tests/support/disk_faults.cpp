/*
 * Scoped disk and permission trouble, each undone by its destructor in the reverse of its
 * constructor's steps, plus readers that describe what lies at a path. FullDisk lowers the
 * process's file-size limit, SmallDisk mounts a tmpfs of a given size, and OrdinaryUser hands
 * files to the nobody user and switches the effective user to it. DescribePath, FileIdentity and
 * NamesEndingWith turn a path or a folder into a string, so that a test can compare it before and
 * after a step.
 */
#include "support/disk_faults.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

constexpr uid_t kOrdinaryUser = 65534;  // nobody

}  // namespace

// The handler is set to its default before the limit is lowered, so the default action holds from
// the first write past it. Only rlim_cur changes; the old limits are kept whole for the
// destructor.
FullDisk::FullDisk(rlim_t bytes) {
    previousHandler = std::signal(SIGXFSZ, SIG_DFL);
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit full = previous;
    full.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &full);
}

// The limit goes back first and the handler second, the reverse of the constructor.
FullDisk::~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
}

// Fails unless the process may mount (root). A failure leaves mounted false, so Ready() reports it
// and the destructor unmounts nothing.
SmallDisk::SmallDisk(const std::string& at, size_t bytes) : folder(at) {
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    mounted = mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

// The stream is unbuffered, so each write reaches the filesystem and errno belongs to the write
// that failed. If even opening fails with ENOSPC, the disk already counts as full.
bool SmallDisk::Fill() const {
    std::FILE* filler = std::fopen((folder + "/filler").c_str(), "wb");
    if (!filler) return errno == ENOSPC;
    std::setvbuf(filler, nullptr, _IONBF, 0);
    const std::string block(4096, 'f');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
    }
    // A byte at a time into the last page, till not one more fits.
    while (std::fputc('f', filler) != EOF) {
    }
    // errno is read before fclose, which could change it.
    const bool full = errno == ENOSPC;
    std::fclose(filler);
    return full;
}

SmallDisk::~SmallDisk() {
    // MNT_DETACH unmounts lazily, so a file still open under the folder does not keep the mount in
    // place.
    if (mounted && umount2(folder.c_str(), MNT_DETACH) != 0) std::fprintf(stderr, "could not unmount %s\n", folder.c_str());
}

OrdinaryUser::OrdinaryUser(std::initializer_list<const char*> paths) {
    // When the process is not root, switched stays false and the destructor does nothing.
    if (geteuid() != 0) return;
    // The folder becomes the user's own, so only the records' own bits stand in the way.
    bool owned = chown(".", kOrdinaryUser, kOrdinaryUser) == 0;
    // lchown changes a link itself, not its target. The call comes before `&& owned`, so every
    // path is tried even after a failure, and owned stays true only if each change succeeded.
    for (const char* path : paths) owned = lchown(path, kOrdinaryUser, kOrdinaryUser) == 0 && owned;
    // Only the effective id changes; the real id stays 0, which is what lets seteuid(0) in the
    // destructor undo the switch.
    switched = owned && seteuid(kOrdinaryUser) == 0;
    if (!switched) std::fprintf(stderr, "could not become an ordinary user\n");
}

OrdinaryUser::~OrdinaryUser() {
    if (switched && seteuid(0) != 0) std::fprintf(stderr, "could not become root again\n");
}

std::string DescribePath(const std::string& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) return "missing";
    char bits[8];
    // Only the permission and special bits are printed, in octal without a leading zero: mode 0644
    // gives 644.
    std::snprintf(bits, sizeof bits, "%o", static_cast<unsigned>(status.st_mode & 07777));
    if (S_ISLNK(status.st_mode)) {
        std::error_code error;
        return "link -> " + std::filesystem::read_symlink(path, error).string();
    }
    if (S_ISFIFO(status.st_mode)) return std::string("fifo ") + bits;
    if (S_ISDIR(status.st_mode)) return std::string("folder ") + bits;
    if (!S_ISREG(status.st_mode)) return "device";
    // Read as root when needed: a mode-000 file is described too.
    const uid_t user = geteuid();
    // Becomes root for the read only when the real id is root and the effective one is not, then
    // returns to the effective id saved before the read.
    if (user != 0 && getuid() == 0 && seteuid(0) != 0) return "unreadable";
    std::ifstream in(path, std::ios::binary);
    std::stringstream contents;
    contents << in.rdbuf();
    if (user != geteuid() && seteuid(user) != 0) std::fprintf(stderr, "could not become an ordinary user again\n");
    return std::string("file ") + bits + " " + contents.str();
}

std::string FileIdentity(const std::string& path) {
    // Nanosecond modification times are kept, so a rewrite within the same second still shows as a
    // different identity.
    auto identity = [](const struct stat& status) {
        return std::to_string(status.st_ino) + " " + std::to_string(status.st_size) + " " +
               std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec);
    };
    struct stat status {};
    // lstat describes the link itself; the later stat follows it to its target.
    if (lstat(path.c_str(), &status) != 0) return "missing";
    std::string said = identity(status);
    if (S_ISLNK(status.st_mode))
        said += stat(path.c_str(), &status) == 0 ? " -> " + identity(status) : std::string(" -> missing");
    return said;
}

std::string NamesEndingWith(const std::string& folder, const std::string& ending) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error_code overload, a missing or unreadable folder leaves the iterator at its end,
    // and the result is empty. Sorting makes the result independent of directory order.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(ending)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    std::string all;
    for (const std::string& name : names) all += (all.empty() ? "" : " ") + name;
    return all;
}
