// A copy of the whole process kept in memory, for the autoplayer's
// branches (a development tool): every private writable mapping (the
// game's records and pools, the heap, the libraries' data, the stack) and
// the registers. Restoring puts all of it back and returns once more from
// TakeSnapshot, so the process goes on from the snapshot's moment exactly
// as a fork of it would, without a new process. Mappings made after the
// snapshot are left alone; the heap is kept from giving memory back so
// none of the snapshot's disappears. Not with the sanitizers, whose shadow
// memory lies outside what is copied.
#pragma once

#include <cstddef>

// 1 when this build can take snapshots.
int SnapshotsAvailable();

// Sets the process up for snapshots: call once, early, before the heap is
// much used (it keeps the heap in one piece from then on).
void PrepareSnapshots();

// Copies the process. Returns 0 having taken the copy, and 1 each time
// RestoreSnapshot has brought the process back to it.
int TakeSnapshot();

// Puts the process back as it was when the last snapshot was taken.
[[noreturn]] void RestoreSnapshot();

// Memory that restoring leaves alone: what has to outlive a restore (the
// reports of the branches) goes here. Size in bytes, fixed.
constexpr size_t kSnapshotScratchBytes = 1 << 20;
unsigned char* SnapshotScratch();

// Bytes the last snapshot copied.
size_t SnapshotBytes();
