// The picture loader as the game meets it at start: whatever a file holds,
// LoadImageFile gives -1 or a handle of a picture the size limits allow,
// and its cuts and drawing stay inside it; the start-up's check, which
// decodes, takes only files that load, and with a renderer exactly those.
// Both picture targets run this, one with null drawing (files checked, not
// decoded), one with the software renderer (decoded into textures).
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include "tools/fuzz/fuzz_headless.h"

namespace fuzz {

inline void StartPictureLoader(int nullDrawing) {
    StartHeadless(nullDrawing);
    SetDrawTarget(-2);
}

// Null drawing checks a file once per size and time of change: every input
// gets a time of its own so that each one is checked.
inline void GiveNewTime(const char* path) {
    static long long serial = 0;
    ++serial;
    timespec times[2] = {{1000000 + serial, 0}, {1000000 + serial, 0}};
    utimensat(AT_FDCWD, path, times, 0);
}

inline void LoadPictureAndCheck(const uint8_t* data, size_t size, int restartAfterHandles) {
    const char* name = "picture.g";
    WriteFile(name, data, size);
    GiveNewTime(name);
    const int checked = CanLoadImageFile(name);
    int image = LoadImageFile(name);
    Check(image == -1 || image > 0, "LoadImageFile gave neither a handle nor -1");
    Check(checked == 0 || image > 0, "the start-up's check takes a file the loader refuses");
    Check(platformSeams.nullDrawing || checked == (image > 0 ? 1 : 0),
          "the start-up's check and the renderer's loader disagree");
    if (image > 0) {
        ImageInfo info;
        Check(GetImageInfo(image, &info) == 0, "a loaded handle is no picture");
        Check(info.source == image && info.x == 0 && info.y == 0, "a whole picture is not its own source");
        Check(info.width >= 1 && info.width <= 16384 && info.height >= 1 && info.height <= 16384 &&
                  static_cast<long>(info.width) * info.height <= (1L << 23),
              "picture size outside the limits");
        int corner = CutSubImage(info.width - 1, info.height - 1, 1, 1, image);
        Check(corner > 0, "the last pixel cannot be cut");
        Check(CutSubImage(0, 0, info.width + 1, info.height, image) == -1, "a cut wider than its picture");
        SetBlendMode(1, 255);
        DrawImage(0, 0, image, 1);
        DrawImageRotated(320, 240, 3.0, 0.5, corner, 1, 1);
    }
    // Textures and handles are bounded, and so is what all the pictures
    // together may cost: start afresh now and then, and after every picture
    // that loaded, so each input meets the loader as the first picture does.
    if (image > 0 || CountImageHandles() >= restartAfterHandles) {
        ShutDownLibrary();
        Check(InitLibrary() == 0, "the library did not start again");
        SetDrawTarget(-2);
    }
}

}  // namespace fuzz
