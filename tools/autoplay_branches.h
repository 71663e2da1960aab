// Branches of a headless game, each played from a copy of the whole process
// as it stands (a development tool, not part of the game): every record and
// pool, the random seed and the replay being recorded, so a branch plays
// exactly what the same input words would play straight from here. The copy
// is a fork of the process, or a snapshot of its memory taken in place
// (autoplay_snapshot.h), which costs far less than a new process on a
// machine whose page tables are dear. Branches are started from inside the
// platform's pump callback: PlayBranches returns in the branch, which
// returns from the callback so the game plays its frames, and sends its
// report with FinishBranch, which ends it (the fork exits; the snapshot is
// restored). Then the next branch starts, and after the last PlayBranches
// returns to the caller with every report, in the game as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// What one branch sends back: up to this many bytes.
constexpr size_t kBranchReportBytes = 4000;

struct BranchReport {
    int received = 0;  // 0: the branch ended without a report (it crashed)
    std::vector<unsigned char> bytes;
};

enum BranchCopy : int {
    BranchCopyFork = 0,      // each branch a child process; jobs of them at a time
    BranchCopySnapshot = 1,  // one after another in this process
};

// The copy in use: snapshots where the build can take them, else forks.
void SetBranchCopy(int copy);
int GetBranchCopy();

// Plays count branches from the game's state now (forks: at most jobs at a
// time). In a branch it returns the branch's index (0 .. count - 1). Back
// in the game it returns -1 once every branch has ended, with reports[i]
// what branch i sent. Never call it from inside a branch.
constexpr int kMaxBranches = 200;
int PlayBranches(int count, int jobs, std::vector<BranchReport>* reports);

// 1 inside a branch.
int InBranch();

// In a branch: sends the report (at most kBranchReportBytes) and ends the
// branch (a fork exits at once, without the game's exit handlers).
[[noreturn]] void FinishBranch(const void* data, size_t size);
