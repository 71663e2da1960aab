// Scratch folders of the tools, gone however the tool ends. A run ended by
// a `timeout` or a Ctrl-C leaves nothing behind in the temporary folder.
#pragma once

#include <string>

constexpr int kMaxTemporaryFolders = 8;  // made by one process and not yet removed

// A fresh folder named prefix-XXXXXX under TMPDIR (or /tmp when TMPDIR is
// unset or empty); "" when it cannot be made, with why (the folder it was
// to be made in, and what failed) in *why when given. It is removed with all it
// holds, the links in it but never what they point at, when the process
// that made it ends: by returning from main or calling exit, or on SIGTERM,
// SIGINT or SIGHUP, after which the signal ends the process as it would
// have (a signal the process already ignores or handles is left to that:
// its folders then go only at exit). A forked child ending
// leaves its parent's folders alone. At most kMaxTemporaryFolders at a time.
std::string MakeTemporaryFolder(const char* prefix, std::string* why = nullptr);

// Removes a folder MakeTemporaryFolder made, at once; it is no longer
// removed at the end. Anything else is left as it is.
void RemoveTemporaryFolder(const std::string& folder);
