// Programs of the build (the game itself, the tools) started as child
// processes the way a player or a script starts them: in a folder of the
// test's choice, with an environment of its choice, their error output kept
// in a file.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

struct ChildProgram {
    std::string program;                 // path of the executable
    std::vector<std::string> arguments;  // after the program's name
    std::string folder = ".";            // its working folder
    std::string errorFile;               // where its stderr goes ("": /dev/null)
    std::string outputFile;              // and its stdout ("": /dev/null)
    // The environment is the test's own, less these, plus those.
    std::vector<std::string> unset;
    std::vector<std::pair<std::string, std::string>> set;
    // Run as this user and group rather than the test's own (-1: the test's),
    // so that a test run as root meets the permissions a player meets.
    int userId = -1;
    int groupId = -1;
    // A file of the child may grow to this many bytes and no further, as on
    // a full disk (-1: no limit). SIGXFSZ, which a write past it sends, has
    // its default action: whether such a write ends the child or fails is
    // the program's own choice.
    long long fileSizeLimit = -1;
};

// The child's process id, or -1 when it could not be started.
pid_t StartChild(const ChildProgram& child);

// How long a test waits for a step that takes a moment in an honest run
// before it calls the step hung: far above any honest run, even under the
// sanitizers on a machine loaded many times past its cores. A test that
// shows something is not waited on makes any wait one that never ends (a
// FIFO that nobody writes, a lock held until after the step), so a wait
// still passes this limit however loaded the machine.
constexpr double kHangSeconds = 60;

// Waits at most `seconds` for the child to end: true with its wait status
// in *status; false when it still runs (it is left running).
bool WaitForChild(pid_t pid, double seconds, int* status);

// A user and group other than the test's own that a child could run as
// (root's tests: nobody's); false when there is none or the test is not root.
bool FindOtherUser(int* userId, int* groupId);

// Makes `folder` one the child may read but not write in: its modes, which
// bind any user but root, and where the test is root the child run as
// another user, with the test's own folder `within` opened to it. False
// when root has no other user to become (modes would not keep it out).
bool MakeReadOnlyForChild(ChildProgram* child, const std::string& within, const std::string& folder);

// Ends a child that is still running (SIGKILL) and reaps it.
void KillChild(pid_t pid);

// Runs the child to its end, for at most `seconds`: its exit code, 128 and
// the signal's number when a signal ended it (as a shell tells it), or -1
// when it could not be started or still ran (it is then ended).
int RunChildToItsEnd(const ChildProgram& child, double seconds);

// Waits at most `seconds` for a file to appear.
bool WaitForFile(const std::string& path, double seconds);

// The memory this process holds now (its resident set), in megabytes.
double ResidentMegabytes();

// The bytes this process has read so far, from files, pipes and the like
// (the kernel's count, rchar of /proc/self/io); -1 where it is not kept.
// What a step read shows how far it read a file whatever the machine's load.
long long BytesReadSoFar();
