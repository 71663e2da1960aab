#include "autoplay_snapshot.h"

#include <fcntl.h>
#include <malloc.h>
#include <setjmp.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define TARN_SNAPSHOTS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define TARN_SNAPSHOTS 0
#endif
#endif
#ifndef TARN_SNAPSHOTS
#define TARN_SNAPSHOTS 1
#endif

namespace {

struct Region {
    char* start;
    size_t size;
};

// A stretch of a region whose pages were all in memory at the snapshot
// (copied), or all not yet touched (they must be untouched, or zero, again).
struct Piece {
    char* start;
    size_t size;
    size_t offset;  // where a copied piece lies in the store
    int copied;
};

constexpr int kMaxRegions = 1024;
constexpr size_t kMaxPieces = 1 << 20;
constexpr size_t kPage = 4096;
constexpr size_t kPagemapBatch = 4096;  // pages read from the page map at a time
constexpr size_t kMapsBytes = 1 << 18;
constexpr size_t kRestorerStackBytes = 1 << 16;
// Below the stack pointer at the copy: the red zone and more.
constexpr size_t kBelowStack = 1024;

// Everything the snapshots keep for themselves lives in mappings of their
// own, which are never copied and never restored.
struct Control {
    jmp_buf taken;
    ucontext_t restorer;
    Region regions[kMaxRegions];
    int regionCount;
    size_t pieceCount;
    size_t bytes;
    uintptr_t heapEnd;
    int pagemap;  // /proc/self/pagemap, open for good
    uint64_t pages[kPagemapBatch];
    char maps[kMapsBytes];
    alignas(64) unsigned char restorerStack[kRestorerStackBytes];
    alignas(64) unsigned char scratch[kSnapshotScratchBytes];
};

Control* control = nullptr;
Piece* pieces = nullptr;  // kMaxPieces, in a mapping of their own
char* store = nullptr;
size_t storeCapacity = 0;

[[noreturn]] void Die(const char* message) {
    const ssize_t ignored = write(2, message, std::strlen(message));
    (void)ignored;
    _exit(70);
}

// The whole of /proc/self/maps, read without the heap.
size_t ReadMaps() {
    const int fd = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0) Die("snapshot: cannot read /proc/self/maps\n");
    size_t got = 0;
    while (got + 1 < kMapsBytes) {
        const ssize_t n = read(fd, control->maps + got, kMapsBytes - 1 - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    close(fd);
    if (got + 1 >= kMapsBytes) Die("snapshot: too many mappings\n");
    control->maps[got] = '\0';
    return got;
}

// A mapping of the snapshots' own, kept apart from its neighbours.
void* MapOwn(size_t size) {
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) Die("snapshot: no memory\n");
    madvise(memory, size, MADV_DONTDUMP);
    return memory;
}

// 1 when every other thread of the process is asleep: a snapshot cannot
// hold a running thread's moment. (SDL's timer thread sleeps until a timer
// is set, which the game never does; the music loader of the start ends.)
bool OthersAsleep() {
    const int dir = open("/proc/self/task", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    const long self = syscall(SYS_gettid);
    bool asleep = true;
    alignas(8) char entries[8192];
    long got;
    while (asleep && (got = syscall(SYS_getdents64, dir, entries, sizeof entries)) > 0) {
        for (long at = 0; at < got;) {
            struct Entry {
                uint64_t inode;
                int64_t offset;
                unsigned short length;
                unsigned char type;
                char name[1];
            };
            const Entry* entry = reinterpret_cast<const Entry*>(entries + at);
            at += entry->length;
            const long tid = std::atol(entry->name);
            if (tid <= 0 || tid == self) continue;
            char path[64], text[512];
            std::snprintf(path, sizeof path, "/proc/self/task/%ld/stat", tid);
            const int fd = open(path, O_RDONLY | O_CLOEXEC);
            if (fd < 0) continue;  // it has just ended
            const ssize_t n = read(fd, text, sizeof text - 1);
            close(fd);
            if (n <= 0) continue;
            text[n] = '\0';
            const char* state = std::strrchr(text, ')');
            if (state && state[1] == ' ' && state[2] != 'S' && state[2] != 'Z' && state[2] != 'X') asleep = false;
        }
    }
    close(dir);
    return asleep;
}

void AddRegion(uintptr_t from, uintptr_t to, size_t* total) {
    if (to <= from) return;
    if (control->regionCount >= kMaxRegions) Die("snapshot: too many regions\n");
    control->regions[control->regionCount++] = {reinterpret_cast<char*>(from), to - from};
    *total += to - from;
}

// Which of count pages from start are in memory (bit 63 of their page map entry).
void ReadPresence(const char* start, size_t count) {
    const off_t at = static_cast<off_t>(reinterpret_cast<uintptr_t>(start) / kPage * sizeof(uint64_t));
    const ssize_t want = static_cast<ssize_t>(count * sizeof(uint64_t));
    if (pread(control->pagemap, control->pages, static_cast<size_t>(want), at) != want)
        Die("snapshot: cannot read /proc/self/pagemap\n");
}

bool Present(size_t page) { return (control->pages[page] >> 63) != 0; }

void AddPiece(char* start, size_t size, int copied, size_t* offset) {
    if (control->pieceCount >= kMaxPieces) Die("snapshot: too many pieces\n");
    pieces[control->pieceCount++] = {start, size, copied ? *offset : 0, copied};
    if (copied) *offset += size;
}

// Splits the regions into pieces by what is in memory; returns the bytes to copy.
size_t SplitRegions() {
    control->pieceCount = 0;
    size_t offset = 0;
    for (int i = 0; i < control->regionCount; ++i) {
        const Region& r = control->regions[i];
        char* const end = r.start + r.size;
        // The stack's first page may begin mid-page: it is always copied whole.
        char* at = r.start;
        const uintptr_t firstPage = (reinterpret_cast<uintptr_t>(at) + kPage - 1) & ~(kPage - 1);
        if (reinterpret_cast<uintptr_t>(at) != firstPage) {
            char* next = std::min(end, reinterpret_cast<char*>(firstPage));
            AddPiece(at, static_cast<size_t>(next - at), 1, &offset);
            at = next;
        }
        while (at < end) {
            const size_t count = std::min(kPagemapBatch, static_cast<size_t>(end - at) / kPage);
            ReadPresence(at, count);
            for (size_t page = 0; page < count;) {
                const bool present = Present(page);
                size_t last = page + 1;
                while (last < count && Present(last) == present) ++last;
                char* from = at + page * kPage;
                const size_t size = (last - page) * kPage;
                // Neighbouring pieces of one kind join up.
                Piece* previous = control->pieceCount ? &pieces[control->pieceCount - 1] : nullptr;
                if (previous && previous->start + previous->size == from && previous->copied == present) {
                    previous->size += size;
                    if (present) offset += size;
                } else {
                    AddPiece(from, size, present, &offset);
                }
                page = last;
            }
            at += count * kPage;
        }
    }
    return offset;
}

// A mapping less the snapshots' own three (the kernel may have merged them
// with a neighbour into one line of the list).
void AddMapping(uintptr_t from, uintptr_t to, size_t* total) {
    struct Own {
        uintptr_t from, to;
    } own[3] = {{reinterpret_cast<uintptr_t>(control), reinterpret_cast<uintptr_t>(control) + sizeof(Control)},
                {reinterpret_cast<uintptr_t>(pieces), reinterpret_cast<uintptr_t>(pieces) + sizeof(Piece) * kMaxPieces},
                {reinterpret_cast<uintptr_t>(store), reinterpret_cast<uintptr_t>(store) + storeCapacity}};
    std::sort(own, own + 3, [](const Own& a, const Own& b) { return a.from < b.from; });
    uintptr_t at = from;
    for (const Own& o : own) {
        if (o.to <= at || o.from >= to || o.from == o.to) continue;
        AddRegion(at, std::min(o.from, to), total);
        at = std::max(at, o.to);
    }
    AddRegion(at, to, total);
}

// Every private writable mapping but the snapshots' own; the stack only
// from a little below where it is in use.
__attribute__((noinline)) void CopyOut() {
    ReadMaps();
    const uintptr_t stackPointer = reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) - kBelowStack;
    control->regionCount = 0;
    size_t total = 0;
    for (char* line = control->maps; *line;) {
        char* end = std::strchr(line, '\n');
        if (end) *end = '\0';
        unsigned long from = 0, to = 0;
        char perms[8] = {};
        int nameAt = 0;
        if (std::sscanf(line, "%lx-%lx %7s %*s %*s %*s %n", &from, &to, perms, &nameAt) >= 3) {
            const char* name = line + nameAt;
            const bool privateWritable = perms[0] == 'r' && perms[1] == 'w' && perms[3] == 'p';
            const bool kernel = std::strncmp(name, "[v", 2) == 0;  // [vvar], [vdso], [vsyscall]
            if (privateWritable && !kernel) {
                if (std::strcmp(name, "[stack]") == 0 && stackPointer > from && stackPointer < to)
                    from = stackPointer & ~static_cast<uintptr_t>(63);
                AddMapping(from, to, &total);
            }
        }
        if (!end) break;
        line = end + 1;
    }
    if (total > storeCapacity) {
        if (store) munmap(store, storeCapacity);
        storeCapacity = total + total / 4 + (1 << 20);
        store = static_cast<char*>(MapOwn(storeCapacity));
        // The store itself may now lie where the list said nothing was: read again.
        return CopyOut();
    }
    control->heapEnd = static_cast<uintptr_t>(syscall(SYS_brk, 0));
    control->bytes = SplitRegions();
    for (size_t i = 0; i < control->pieceCount; ++i) {
        const Piece& p = pieces[i];
        if (p.copied) std::memcpy(store + p.offset, p.start, p.size);
    }
}

// Runs on a stack of its own: the process's stack is among what it restores.
void RestoreOnOwnStack() {
    // The heap back to its length at the snapshot first, so all of it is there.
    syscall(SYS_brk, control->heapEnd);
    for (size_t i = 0; i < control->pieceCount; ++i) {
        const Piece& p = pieces[i];
        if (p.copied) {
            std::memcpy(p.start, store + p.offset, p.size);
            continue;
        }
        // Untouched at the snapshot: whatever was written there since goes back to zero.
        for (char* at = p.start; at < p.start + p.size;) {
            const size_t count = std::min(kPagemapBatch, static_cast<size_t>(p.start + p.size - at) / kPage);
            ReadPresence(at, count);
            for (size_t page = 0; page < count; ++page)
                if (Present(page)) std::memset(at + page * kPage, 0, kPage);
            at += count * kPage;
        }
    }
    longjmp(control->taken, 1);
}

}  // namespace

int SnapshotsAvailable() { return TARN_SNAPSHOTS; }

void PrepareSnapshots() {
    if (control) return;
    // One heap that never shrinks and never maps blocks of its own: nothing
    // of a snapshot is unmapped before it is restored.
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    control = static_cast<Control*>(MapOwn(sizeof(Control)));
    pieces = static_cast<Piece*>(MapOwn(sizeof(Piece) * kMaxPieces));
    control->pagemap = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (control->pagemap < 0) Die("snapshot: cannot open /proc/self/pagemap\n");
}

int TakeSnapshot() {
    if (!TARN_SNAPSHOTS) Die("snapshot: not in this build\n");
    if (!control) PrepareSnapshots();
    for (int wait = 0; !OthersAsleep(); ++wait) {
        if (wait == 500) Die("snapshot: another thread of the process keeps running\n");
        usleep(10000);
    }
    if (setjmp(control->taken) != 0) return 1;
    CopyOut();
    return 0;
}

void RestoreSnapshot() {
    if (!control || control->regionCount == 0) Die("snapshot: nothing to restore\n");
    getcontext(&control->restorer);
    control->restorer.uc_stack.ss_sp = control->restorerStack;
    control->restorer.uc_stack.ss_size = sizeof control->restorerStack;
    control->restorer.uc_link = nullptr;
    makecontext(&control->restorer, RestoreOnOwnStack, 0);
    setcontext(&control->restorer);
    Die("snapshot: cannot switch stacks\n");
}

unsigned char* SnapshotScratch() {
    if (!control) PrepareSnapshots();
    return control->scratch;
}

size_t SnapshotBytes() { return control ? control->bytes : 0; }
