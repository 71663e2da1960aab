// The kept pixels of every picture, one after another in one reservation
// lent huge pages: each fresh page costs a fault on first touch, and at
// start-up those faults cost more than decoding the pictures; this way the
// sheets fault in a few dozen times instead of some thirteen thousand.
// Released all at once with the pictures.
#include <sys/mman.h>

#include "platform/platform.h"
#include "platform/platform_state.h"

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

void LendHugePages(void* start, size_t bytes) {
#ifdef MADV_HUGEPAGE
    const uintptr_t huge = uintptr_t{2} << 20;
    const uintptr_t from = (reinterpret_cast<uintptr_t>(start) + huge - 1) & ~(huge - 1);
    const uintptr_t to = (reinterpret_cast<uintptr_t>(start) + bytes) & ~(huge - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
    (void)start;
    (void)bytes;
#endif
}

void ReleasePixelBlocks() {
    // The pages stay mapped for the next load; only their contents go.
    pixelArenaUsed = 0;
}

