// The game's one door to the machine: window, input, time, drawing, pictures,
// sound and music. Everything above platform/ calls only these operations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Start-up, message pump and input.
int ChangeWindowMode(int windowMode);          // 1 windowed, 0 full screen; before InitLibrary
int SetWindowTitle(const char* title);         // before InitLibrary
int InitLibrary();                             // 0, or -1 when no window or renderer can be had
int SetScreenMode(int width, int height, int colorBits, int refreshRate);
int PumpMessages();                            // 0 to go on, -1 once the window has been closed
int ShutDownLibrary();
// The record steps the game takes on its way out (TakeHeldRecordSteps): taken
// by the platform too when it must end the process without a way back into
// the game (its display gone). Given before InitLibrary.
void SetWayOutSteps(int (*steps)());
int GetInputMask(int devices);                 // 0x1001: keyboard and first joypad
int IsKeyDown(int scanCode);                   // PC set-1 scan code: 1 Esc, 57 Space

// Presentation and time.
int PresentBackBuffer();
int SetDrawTarget(int target);                 // -2: the back buffer
int ClearDrawTarget();
int GetMilliseconds(int unused);
int WaitMilliseconds(int milliseconds);
int SleepMilliseconds(int milliseconds);       // sleeps, events left for the next pump (the frame cap)
int GetLocalDateTime(int dateTime[6]);         // year, month, day, hour, minute, second

// Drawing into the back buffer. Handles 0 and -1 draw nothing.
int DrawImage(int x, int y, int image, int transparent);
int DrawImageRotated(int x, int y, double scale, double angleRadians, int image, int transparent,
                     int mirror);
int DrawImageQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int image,
                  int transparent);
int DrawRectangle(int x1, int y1, int x2, int y2, unsigned color, int fill);
int DrawFormattedText(int x, int y, unsigned color, const char* format, ...);
int SetBlendMode(int mode, int alpha);
// 1 when nothing drawn can be seen or kept (null drawing, no record of the
// draws): the helpers that only draw may return at once.
int DrawsAreDiscarded();
unsigned MakeColor(int red, int green, int blue);

// Memory the game fills in large blocks at once (the replay slots): lent
// huge pages where the system allows, so its first use faults it in a few
// times rather than once every 4 KB. The 2 MB-aligned part of the range only.
void LendHugePages(void* start, size_t bytes);

// The game's files, opened for reading as text without ever waiting on them:
// 0 with *file set; 1 when there is no such file; 2 when something is there
// that is no regular file to be read (a FIFO, a device, a folder, no right to
// read it), which is refused, not waited on.
int OpenFileForReading(const char* path, std::FILE** file);
// 1 when path is a folder (or a link to one), else 0.
int IsFolder(const char* path);
// The working folder, and the folder of the program's own file: 0 with the
// path in folder, -1 when it cannot be had or does not fit in size bytes.
int GetWorkingFolder(char* folder, size_t size);
int GetProgramFolder(char* folder, size_t size);

// The game's records written whole (record_io.cpp). A file is replaced by a
// temporary file of a fresh name beside it, flushed to the disk, with the old
// file's permission bits, then renamed over it: a failed save leaves the old
// file as it was. Only a regular file, never a link, that can be read and
// written is replaced; a save of what the file already holds writes nothing.
// 0 a file to replace, 1 none there yet, kFileIsLink a symbolic link (read
// through, never written through), -1 anything else not to be replaced.
constexpr int kFileIsLink = -2;
int CanReplaceFile(const char* path);
int ReplaceFileWhole(const char* path, const char* text, size_t size);  // 0, or -1 with nothing replaced
// The same, with the temporary file named as a save of the record
// `temporaryOf` in the same folder names its own: the start-up's clean-up
// knows it by that name, and OldestSaveInProgress counts it.
int ReplaceFileWholeAs(const char* path, const char* temporaryOf, const char* text, size_t size);
// A file that is not there yet, made whole: its temporary file (named as a
// save of `temporaryOf` names its own) is made first, and only then does
// makeText write the text into text (at most room bytes; its length, or -1
// to give up), so whatever the text says of the time is no earlier than the
// making of the file. 0, or -1 with nothing made (the name already taken, a
// write failed).
int CreateFileWhole(const char* path, const char* temporaryOf, int (*makeText)(void* context, char* text, int room),
                    void* context);
// Removes the temporary files that saves of ended processes left in a folder,
// of the records named (count names, null ones skipped).
int RemoveLeftoverSaveFiles(const char* folder, const char* const* records, int count);
// The regular files (never a link) of a folder whose names begin with prefix
// and end with suffix: take(context, name) for each, in no order.
int ListFolderFiles(const char* folder, const char* prefix, const char* suffix,
                    int (*take)(void* context, const char* name), void* context);
// When the oldest save of the record still being written by another running
// process began (the making of its temporary file), on the clock of
// GetWallClockNanoseconds; INT64_MAX when there is none. A save begun before
// notBefore counts as none: no save takes that long, so its process is
// stopped or its number now belongs to another.
int64_t OldestSaveInProgress(const char* record, int64_t notBefore);
// Removes a file (a link itself, never what it points to): 0, or -1.
int RemoveFile(const char* path);
// The wall clock in nanoseconds since 1970, shared by every process of the
// machine: the order in which copies of the game asked for their steps.
int64_t GetWallClockNanoseconds();
// This process's number, as the names of its files give it.
int GetProcessNumber();
// Holds the folder of a file against every other process of the game that
// asks for it, until UnlockFolder, without ever waiting: a lock (0 or more);
// kFolderLockHeld when another holder has it now (the step that asked is to
// be taken later, never without it); or -1 when there is no lock to be had
// at all (no such folder, a file system without locks), where the caller
// goes on unlocked. Each call is a holder of its own, even in one process.
constexpr int kFolderLockHeld = -2;
int LockFolderOf(const char* path);
// The same, asked again for at most that many milliseconds while another
// holder has it: only on the way out, where no frame is kept waiting.
int LockFolderWithin(const char* path, int milliseconds);
int UnlockFolder(int lock);

// Pictures.
int LoadImageFile(const char* fileName);       // a new handle, or -1
// 1 when LoadImageFile could make a picture of the file (it is there, may
// be read and holds a whole picture the loader knows, decoded to its last
// row), else 0; no handle is made.
int CanLoadImageFile(const char* fileName);
int CutSubImage(int x, int y, int width, int height, int source);
// A picture drawn enlarged (the magic circles, the large explosions) sampled
// between its pixels when scaled or turned, it and all its cuts; 0 back to nearest.
int SetImageSmoothing(int image, int smooth);

// Sound effects and music.
int LoadSoundFile(const char* fileName);       // a new handle, or -1
int SetSoundVolume(int volume, int sound);     // 0..10000: (10000 - volume) hundredths of a dB down
int PlaySoundHandle(int sound, int playType, int fromStart);
int PlayMusicFile(const char* fileName, int playType);  // 3 looped, 1 once
int StopMusicPlayback();
int IsMusicPlaying();
int SelectMusicBackEnd(int backEnd);
