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
    size_t offset;  // where its copy lies in the store
};

constexpr int kMaxRegions = 1024;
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
    size_t bytes;
    uintptr_t heapEnd;
    char maps[kMapsBytes];
    alignas(64) unsigned char restorerStack[kRestorerStackBytes];
    alignas(64) unsigned char scratch[kSnapshotScratchBytes];
};

Control* control = nullptr;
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
    control->regions[control->regionCount++] = {reinterpret_cast<char*>(from), to - from, *total};
    *total += to - from;
}

// A mapping less the snapshots' own two (the kernel may have merged them
// with a neighbour into one line of the list).
void AddMapping(uintptr_t from, uintptr_t to, size_t* total) {
    struct Own {
        uintptr_t from, to;
    } own[2] = {{reinterpret_cast<uintptr_t>(control), reinterpret_cast<uintptr_t>(control) + sizeof(Control)},
                {reinterpret_cast<uintptr_t>(store), reinterpret_cast<uintptr_t>(store) + storeCapacity}};
    if (own[1].from < own[0].from) std::swap(own[0], own[1]);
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
    for (int i = 0; i < control->regionCount; ++i) {
        const Region& r = control->regions[i];
        std::memcpy(store + r.offset, r.start, r.size);
    }
    control->bytes = total;
}

// Runs on a stack of its own: the process's stack is among what it restores.
void RestoreOnOwnStack() {
    // The heap back to its length at the snapshot first, so all of it is there.
    syscall(SYS_brk, control->heapEnd);
    for (int i = 0; i < control->regionCount; ++i) {
        const Region& r = control->regions[i];
        std::memcpy(r.start, store + r.offset, r.size);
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
