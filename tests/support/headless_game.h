// Shared fixtures: a fresh working folder, and the real game run headless
// with scripted input, a virtual clock and a stop condition.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/headless.h"

// Puts every global of the game back to its start-of-process value.
void ResetProcessState();

// Writes a whole file (for fixtures); returns false when it cannot.
bool WriteTextFile(const std::string& path, const std::string& text);
std::string ReadTextFile(const std::string& path);
bool FileExists(const std::string& path);

// A test that runs in a new empty working folder of its own, with the game's
// globals and the platform seams reset to the start of a process.
class WorkFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string folder;

private:
    std::string previousFolder;
};

struct HeadlessRun {
    int nullDrawing = 1;                      // rasterize nothing unless a test looks at pixels
    std::function<int(long pump)> script;     // per PumpMessages: set input; non-zero closes the window
};

// Sets the seams for a headless run: virtual clock, scripted devices.
void PrepareHeadless(const HeadlessRun& run);

// Starts the platform layer headless with null drawing, as the game's
// start-up does, for tests that call the game's functions without WinMain.
void StartHeadlessLibrary();

// Runs the real WinMain headless; returns its result. A working folder
// without png/ is given an empty one first (the game refuses to start
// outside a game folder).
int RunWinMainHeadless(const HeadlessRun& run);
