/*
 * Runs the branches declared in autoplay_branches.h by one of two copies and hands their reports
 * back. With snapshots, PlayFromSnapshot keeps the branch list and reports in scratch memory that
 * survives restores, so each RestoreSnapshot from FinishBranch lands back at TakeSnapshot with the
 * next index. With forks, PlayInForks keeps up to jobs children alive, each writing its report
 * into a pipe that CollectBranch drains before reaping the child. The globals tell a branch how to
 * finish: branchFd in a child, snapshotBranch in a snapshot replay.
 */
#include "autoplay_branches.h"

#include "autoplay_snapshot.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Set lazily by GetBranchCopy, so the first query picks snapshots where the build has them.
int branchCopy = -1;  // -1: not chosen yet
int branchFd = -1;     // in a forked branch: where its report goes
int snapshotBranch = -1;  // in a branch played from a snapshot: its index

// What outlives the snapshot's restores: the branches to play and their reports.
struct SnapshotBranches {
    // next is the index the next return from TakeSnapshot hands out; count ends the loop.
    int count, next;
    int received[kMaxBranches];
    uint32_t sizes[kMaxBranches];
    unsigned char bytes[kMaxBranches][kBranchReportBytes];
};
static_assert(sizeof(SnapshotBranches) <= kSnapshotScratchBytes, "the reports fit the scratch memory");

struct RunningBranch {
    int index;
    pid_t pid;
    int fd;
};

// Retries on EINTR; any other error or a zero write stops silently, and the parent then sees a
// short or empty report.
void WriteAll(int fd, const unsigned char* data, size_t size) {
    while (size > 0) {
        ssize_t wrote = write(fd, data, size);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return;
        data += wrote;
        size -= static_cast<size_t>(wrote);
    }
}

// Reads what one branch sent until it closes its end, then reaps it.
void CollectBranch(const RunningBranch& branch, std::vector<BranchReport>* reports) {
    BranchReport& report = (*reports)[branch.index];
    // One byte more than a report may hold, so an oversized send shows: got reaching
    // kBranchReportBytes + 1 ends the loop and the report is dropped.
    unsigned char buffer[kBranchReportBytes + 1];
    size_t got = 0;
    while (got <= kBranchReportBytes) {
        ssize_t n = read(branch.fd, buffer + got, sizeof buffer - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    close(branch.fd);
    int status = 0;
    // Reaps the child once its pipe is closed; the exit status decides below whether the bytes
    // count.
    while (waitpid(branch.pid, &status, 0) < 0 && errno == EINTR) {
    }
    const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // A report counts only from a child that exited with 0 and sent between 1 and
    // kBranchReportBytes bytes; a crash or kill leaves received at 0 and bytes empty.
    report.received = clean && got > 0 && got <= kBranchReportBytes ? 1 : 0;
    report.bytes.assign(buffer, buffer + (report.received ? got : 0));
}

}  // namespace

int InBranch() { return branchFd >= 0 || snapshotBranch >= 0 ? 1 : 0; }

void SetBranchCopy(int copy) {
    // Any request other than snapshots, or snapshots where SnapshotsAvailable says no, becomes
    // forks.
    branchCopy = copy == BranchCopySnapshot && SnapshotsAvailable() ? BranchCopySnapshot : BranchCopyFork;
}

int GetBranchCopy() {
    if (branchCopy < 0) SetBranchCopy(BranchCopySnapshot);
    return branchCopy;
}

namespace {

int PlayFromSnapshot(int count, std::vector<BranchReport>* reports) {
    // The counters written here before the snapshot still hold the advanced next after each branch
    // is rolled back, since the scratch outlives restores.
    SnapshotBranches* state = reinterpret_cast<SnapshotBranches*>(SnapshotScratch());
    state->count = count;
    state->next = 0;
    for (int i = 0; i < count; ++i) state->received[i] = 0;
    TakeSnapshot();  // back here after every branch, the process as it was
    // After a restore snapshotBranch is -1 again, as when the snapshot was taken; only the scratch
    // says which branch comes next.
    if (state->next < state->count) {
        snapshotBranch = state->next++;
        return snapshotBranch;
    }
    // Every branch has ended: copy the reports out of scratch, using sizes only for branches that
    // finished.
    for (int i = 0; i < count; ++i) {
        BranchReport& report = (*reports)[i];
        report.received = state->received[i];
        report.bytes.assign(state->bytes[i], state->bytes[i] + (report.received ? state->sizes[i] : 0));
    }
    return -1;
}

int PlayInForks(int count, int jobs, std::vector<BranchReport>* reports) {
    // With jobs below 1 no child would ever start.
    if (jobs < 1) jobs = 1;
    // Kept so a child can tell whether the search died before PR_SET_PDEATHSIG took hold.
    const pid_t parent = getpid();
    std::fflush(nullptr);  // nothing buffered is written twice
    std::vector<RunningBranch> running;
    int next = 0;
    while (next < count || !running.empty()) {
        while (next < count && static_cast<int>(running.size()) < jobs) {
            int fds[2];
            if (pipe(fds) != 0) {
                std::perror("pipe");
                std::abort();
            }
            pid_t pid = fork();
            if (pid < 0) {
                std::perror("fork");
                std::abort();
            }
            if (pid == 0) {
                close(fds[0]);
                // The child keeps only its own write end; the siblings' read ends are of no use to
                // it.
                for (const RunningBranch& other : running) close(other.fd);
                // A branch never outlives the search that started it.
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                // If the parent died between fork and prctl, the child was reparented and the
                // signal will never come, so it quits.
                if (getppid() != parent) _exit(1);
                branchFd = fds[1];
                // The child returns its index out of PlayBranches and goes on to play.
                return next;
            }
            // The parent drops its write end so the pipe reaches end of file once the child
            // finishes or dies.
            close(fds[1]);
            running.push_back({next, pid, fds[0]});
            ++next;
        }
        // Take whichever branch is done first.
        std::vector<pollfd> waiting;
        for (const RunningBranch& branch : running) waiting.push_back({branch.fd, POLLIN, 0});
        // Blocks until some pipe has data or hangs up; EINTR rebuilds the list and waits again.
        if (poll(waiting.data(), waiting.size(), -1) < 0) {
            if (errno == EINTR) continue;
            std::perror("poll");
            std::abort();
        }
        for (size_t i = 0; i < waiting.size(); ++i) {
            if (waiting[i].revents == 0) continue;
            // CollectBranch reads to end of file, so a branch that has only begun writing holds
            // the parent here until it finishes.
            CollectBranch(running[i], reports);
            // Marks collected branches, which the next lines drop from running, freeing slots for
            // new children.
            running[i].fd = -1;
        }
        std::vector<RunningBranch> still;
        for (const RunningBranch& branch : running)
            if (branch.fd >= 0) still.push_back(branch);
        running.swap(still);
    }
    return -1;
}

}  // namespace

int PlayBranches(int count, int jobs, std::vector<BranchReport>* reports) {
    // Nesting is refused, and a count above kMaxBranches would overrun the scratch arrays.
    if (InBranch() || count > kMaxBranches) {
        std::fprintf(stderr, "PlayBranches: called inside a branch, or for too many\n");
        std::abort();
    }
    reports->assign(count, BranchReport{});
    // With nothing to play, returns at once with an empty report list.
    if (count == 0) return -1;
    return GetBranchCopy() == BranchCopySnapshot ? PlayFromSnapshot(count, reports) : PlayInForks(count, jobs, reports);
}

void FinishBranch(const void* data, size_t size) {
    // Longer reports are cut, not rejected.
    if (size > kBranchReportBytes) size = kBranchReportBytes;
    if (snapshotBranch >= 0) {
        SnapshotBranches* state = reinterpret_cast<SnapshotBranches*>(SnapshotScratch());
        std::memcpy(state->bytes[snapshotBranch], data, size);
        state->sizes[snapshotBranch] = static_cast<uint32_t>(size);
        state->received[snapshotBranch] = 1;
        // Rolls the process back to TakeSnapshot in PlayFromSnapshot, where the next branch
        // starts; the scratch keeps this report.
        RestoreSnapshot();
    }
    // Fork branch: send the report, close so the parent sees end of file, and exit without the
    // game's exit handlers.
    WriteAll(branchFd, static_cast<const unsigned char*>(data), size);
    close(branchFd);
    _exit(0);
}
