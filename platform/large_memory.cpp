// Large blocks for SDL: picture textures and the back buffer. Each page of a
// fresh block costs a fault on first touch, and at start-up those faults cost
// more than decoding the pictures; blocks of a megabyte or more are mapped
// with their pages made at once (and huge pages where the system lends them).
#include <malloc.h>
#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/platform_state.h"

namespace {

constexpr size_t kLargeBlock = 1u << 20;
constexpr size_t kHugePage = 2u << 20;

std::mutex largeMutex;
std::unordered_map<void*, size_t>* largeBlocks = nullptr;  // never freed: SDL frees after exit hooks

size_t LargeSize(void* block) {
    if (!block) return 0;
    std::lock_guard<std::mutex> lock(largeMutex);
    if (!largeBlocks) return 0;
    auto found = largeBlocks->find(block);
    return found == largeBlocks->end() ? 0 : found->second;
}

void* MapLarge(size_t size) {
    const size_t mapped = (size + kHugePage - 1) / kHugePage * kHugePage;
    void* block = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) return nullptr;
#ifdef MADV_HUGEPAGE
    madvise(block, mapped, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    madvise(block, mapped, MADV_POPULATE_WRITE);
#endif
    std::lock_guard<std::mutex> lock(largeMutex);
    if (!largeBlocks) largeBlocks = new std::unordered_map<void*, size_t>();
    (*largeBlocks)[block] = mapped;
    return block;
}

void UnmapLarge(void* block) {
    size_t mapped = 0;
    {
        std::lock_guard<std::mutex> lock(largeMutex);
        auto found = largeBlocks->find(block);
        mapped = found->second;
        largeBlocks->erase(found);
    }
    munmap(block, mapped);
}

void* Allocate(size_t size) { return size >= kLargeBlock ? MapLarge(size) : std::malloc(size); }

void* AllocateZeroed(size_t count, size_t size) {
    if (size != 0 && count > static_cast<size_t>(-1) / size) return nullptr;
    // Fresh mappings are already zero.
    return count * size >= kLargeBlock ? MapLarge(count * size) : std::calloc(count, size);
}

void* Reallocate(void* block, size_t size) {
    const size_t large = LargeSize(block);
    if (large == 0 && size < kLargeBlock) return std::realloc(block, size);
    if (large != 0 && size <= large) return block;
    void* grown = Allocate(size);
    if (!grown || !block) return grown;
    const size_t old = large != 0 ? large : malloc_usable_size(block);
    std::memcpy(grown, block, old < size ? old : size);
    if (large != 0) UnmapLarge(block);
    else std::free(block);
    return grown;
}

void Free(void* block) {
    if (LargeSize(block) != 0) UnmapLarge(block);
    else std::free(block);
}

}  // namespace

void UseLargeBlocksForSdl() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    SDL_SetMemoryFunctions(Allocate, AllocateZeroed, Reallocate, Free);
}

// The kept pixels of every picture, one after another in one reservation
// lent huge pages: the sheets fault in a few dozen times instead of some
// thirteen thousand. Released all at once with the pictures.
namespace {

constexpr size_t kPixelReservation = size_t{4} << 30;
unsigned char* pixelArena = nullptr;
size_t pixelArenaUsed = 0;

}  // namespace

uint32_t* TakePixelBlock(size_t count) {
    if (!pixelArena) {
        void* block = mmap(nullptr, kPixelReservation, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (block == MAP_FAILED) return nullptr;
#ifdef MADV_HUGEPAGE
        madvise(block, kPixelReservation, MADV_HUGEPAGE);
#endif
        pixelArena = static_cast<unsigned char*>(block);
    }
    const size_t bytes = (count * sizeof(uint32_t) + 63) / 64 * 64;
    if (count > kPixelReservation / sizeof(uint32_t) || bytes > kPixelReservation - pixelArenaUsed) return nullptr;
    uint32_t* pixels = reinterpret_cast<uint32_t*>(pixelArena + pixelArenaUsed);
    pixelArenaUsed += bytes;
    return pixels;
}

void ReleasePixelBlocks() {
    // The pages stay mapped for the next load; only their contents go.
    pixelArenaUsed = 0;
}

