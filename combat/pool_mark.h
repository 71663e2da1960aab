// A pool whose spawns take the lowest free slot remembers the slot below
// which every record is in use, so that with the pool full a spawn need not
// look at every slot. Only a record's reset frees its slot, and it moves the
// mark down.
#pragma once

#include <cstdint>

struct PoolInUseMark {
    int32_t inUseBelow = 0;

    // The lowest free slot (active 0), or -1 when there is none; the mark
    // moves past it, as the caller fills it.
    template <typename Record, int N>
    int32_t TakeFreeSlot(const Record (&pool)[N]) {
        for (int32_t slot = inUseBelow; slot < N; ++slot) {
            if (pool[slot].active != 0) continue;
            inUseBelow = slot + 1;
            return slot;
        }
        inUseBelow = N;
        return -1;
    }

    // Called by a record's reset: a record of the pool moves the mark down
    // to its slot; one outside it (a copy on the stack) changes nothing.
    template <typename Record, int N>
    void NoteFreed(const Record (&pool)[N], const Record* record) {
        if (record < pool || record >= pool + N) return;
        const int32_t slot = static_cast<int32_t>(record - pool);
        if (slot < inUseBelow) inUseBelow = slot;
    }
};
