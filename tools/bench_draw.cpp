// Drawing benchmark and look-at tool (not a test).
//
//   bench_draw [frames]        time a heavy frame on every renderer SDL offers
//                              here, and with null drawing
//   bench_draw --show SECONDS  one frame of bitmap text and sprites in a real
//                              window, held up for a screenshot
//   --renderer NAME            with --show: the SDL renderer to use
//
// A heavy frame: 2000 rotated 20 x 20 sprites, 60 strings of bitmap text and
// the wall. The pictures are placeholders the tool writes itself into a
// scratch folder; with --data FOLDER it runs in a game folder instead and
// uses the real pictures through LoadImages.
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "runtime/assets.h"
#include "runtime/draw_helpers.h"
#include "runtime/image_tables.h"
#include "runtime/picture_sheets.h"
#include "temporary_folder.h"

namespace {

// --- Placeholder pictures ----------------------------------------------------

void Put16(std::string* out, uint32_t v) {
    out->push_back(static_cast<char>(v & 0xFF));
    out->push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string* out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// 24-bit BMP from 0xRRGGBB pixels, top row first; black is see-through.
void WriteBmp(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels) {
    int pitch = (width * 3 + 3) / 4 * 4;
    std::string data;
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            uint32_t p = pixels[static_cast<size_t>(y) * width + x];
            data.push_back(static_cast<char>(p & 0xFF));
            data.push_back(static_cast<char>((p >> 8) & 0xFF));
            data.push_back(static_cast<char>((p >> 16) & 0xFF));
        }
        data.append(static_cast<size_t>(pitch - width * 3), '\0');
    }
    std::string out = "BM";
    Put32(&out, 54 + static_cast<uint32_t>(data.size()));
    Put32(&out, 0);
    Put32(&out, 54);
    Put32(&out, 40);
    Put32(&out, static_cast<uint32_t>(width));
    Put32(&out, static_cast<uint32_t>(height));
    Put16(&out, 1);
    Put16(&out, 24);
    for (int i = 0; i < 6; ++i) Put32(&out, 0);
    std::ofstream(path, std::ios::binary) << out << data;
}

// Letters of a 3 x 5 block font, one bit a pixel, rows top down.
unsigned BlockLetter(char c) {
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!'*./?";
    static const unsigned short kBits[] = {
        0x2BED, 0x6BAE, 0x7927, 0x6B6E, 0x79A7, 0x79A4, 0x796F, 0x5BED, 0x7497, 0x126A, 0x5BAD,
        0x4927, 0x5FED, 0x6B6D, 0x2B6A, 0x6BA4, 0x2B7B, 0x6BAD, 0x388E, 0x7492, 0x5B6F, 0x5B6A,
        0x5BFD, 0x5AAD, 0x5A92, 0x72A7, 0x7B6F, 0x2C97, 0x73E7, 0x72CF, 0x5BC9, 0x79CF, 0x79EF,
        0x7249, 0x7BEF, 0x7BCF, 0x2482, 0x2400, 0x0AA8, 0x0002, 0x12A4, 0x62C2,
    };
    const char* at = std::strchr(kChars, c);
    return at && c ? kBits[at - kChars] : 0;
}

// The placeholders stand in for the game's own sheets of these names, at the
// sizes of its picture table.
constexpr PictureName kFontSheet = "font";
constexpr PictureName kWallSheet = "wall0";
constexpr int kFontWidth = kFontSheet.sheet->width, kFontHeight = kFontSheet.sheet->height;
constexpr int kWallWidth = kWallSheet.sheet->width, kWallHeight = kWallSheet.sheet->height;

std::string SheetPath(const std::string& folder, PictureName name) {
    return folder + "/png/" + name.sheet->name + ".g";
}

// The font sheet's layout: letters on row 0, digits then six signs on row
// 16, HUD digits on row 32, ranking digits on row 48; 12 x 16 cells.
void DrawGlyph(std::vector<uint32_t>* sheet, int cellX, int cellY, char c, uint32_t color) {
    unsigned bits = BlockLetter(c);
    for (int bit = 0; bit < 15; ++bit) {
        if (!(bits & (0x4000u >> bit))) continue;
        int x0 = cellX + 1 + (bit % 3) * 3, y0 = cellY + 1 + (bit / 3) * 3;
        for (int y = y0; y < y0 + 3; ++y)
            for (int x = x0; x < x0 + 3; ++x) (*sheet)[static_cast<size_t>(y) * kFontWidth + x] = color;
    }
}

void WritePlaceholderPictures(const std::string& folder) {
    std::filesystem::create_directories(folder + "/png");
    std::vector<uint32_t> font(kFontWidth * kFontHeight, 0);
    for (int k = 0; k < 26; ++k) DrawGlyph(&font, 12 * k, 0, static_cast<char>('A' + k), 0xF0F0FF);
    const char signs[] = "0123456789!'*./?";
    for (int k = 0; k < 16; ++k) DrawGlyph(&font, 12 * k, 16, signs[k], 0xF0F0FF);
    for (int k = 0; k < 10; ++k) DrawGlyph(&font, 12 * k, 32, static_cast<char>('0' + k), 0xFFE060);
    for (int k = 0; k < 10; ++k) DrawGlyph(&font, 12 * k, 48, static_cast<char>('0' + k), 0x60FFA0);
    WriteBmp(SheetPath(folder, kFontSheet), kFontWidth, kFontHeight, font);

    // A frame over the whole screen with the playfield left see-through.
    std::vector<uint32_t> wall(kWallWidth * kWallHeight);
    for (int y = 0; y < kWallHeight; ++y)
        for (int x = 0; x < kWallWidth; ++x) {
            bool inside = x >= 170 && x < 470 && y >= 40 && y < 440;
            bool rim = x >= 166 && x < 474 && y >= 36 && y < 444;
            uint32_t brick = 0x203048 + ((x / 16 + y / 16) % 2) * 0x080808;
            wall[static_cast<size_t>(y) * kWallWidth + x] = inside ? 0 : rim ? 0xC0A060 : brick;
        }
    WriteBmp(SheetPath(folder, kWallSheet), kWallWidth, kWallHeight, wall);

    // An arrow-headed 20 x 20 dart pointing right, so turns show.
    std::vector<uint32_t> dart(20 * 20, 0);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            int dy = y < 10 ? 9 - y : y - 10;
            bool inside = dy <= ((19 - x) * 9) / 17 && x >= 2;
            if (inside) dart[static_cast<size_t>(y) * 20 + x] = x > 12 ? 0xFF4040 : 0x40C0FF;
        }
    WriteBmp(folder + "/png/dart.g", 20, 20, dart);
}

// --- One heavy frame ------------------------------------------------------------

struct Scene {
    int32_t sprite = -1;
};

void DrawHeavyFrame(const Scene& scene, int frame) {
    ClearDrawTarget();
    for (int i = 0; i < 2000; ++i) {
        double x = (i * 37 + frame * 3) % 300;
        double y = (i * 53 + frame * 2) % 400;
        DrawPlayfieldSprite(x, y, 1.0, (i * 7 + frame * 5) % 360, scene.sprite, 255);
    }
    for (int row = 0; row < 60; ++row)
        DrawBitmapText(row % 2 ? "SCORE 0123456789" : "HI SCORE 98765432", 10 + (row % 3) * 8, row * 6, 200, 1,
                       row % 3 == 0 ? BitmapFontDigits : BitmapFontText);
    DrawWall();
    PresentBackBuffer();
}

void DrawShowFrame(const Scene& scene) {
    ClearDrawTarget();
    DrawBitmapText("TARN'S HOLLOW", 150, 60, 255, 0, BitmapFontText);
    DrawBitmapText("SCORE", 20, 100, 255, 1, BitmapFontText);
    DrawBitmapText("0123456789", 20, 120, 255, 1, BitmapFontDigits);
    DrawBitmapText("0123456789", 20, 140, 255, 1, BitmapFontRankingDigits);
    DrawBitmapText("HALF ALPHA!?", 20, 170, 128, 1, BitmapFontText);
    DrawScaledBitmapText("4096", 320, 360, 255, 0, BitmapFontDigits, 2.0);
    for (int i = 0; i < 8; ++i) DrawPlayfieldSprite(40 + i * 30, 260, 1.0 + i * 0.25, i * 45.0, scene.sprite, 255);
    DrawZoomedSprite(400, 400, 20, 20, scene.sprite, 255, -3.0, 2.0);
    DrawWall();
    DrawBitmapText("FPS 60", 308, 384, 255, 1, BitmapFontText);
    PresentBackBuffer();
}

Scene LoadScene(bool realData) {
    Scene scene;
    if (realData) {
        LoadImages();
        scene.sprite = bulletKind0Images[0];
    } else {
        LoadImages();  // the placeholder font and wall; every other table stays -1
        scene.sprite = LoadImageFile("png/dart.g");
    }
    return scene;
}

double RunBenchmark(const std::string& driver, int nullDrawing, int frames, bool realData, std::string* used) {
    ResetPlatformSeams();
    platformSeams.renderDriver = driver;
    platformSeams.nullDrawing = nullDrawing;
    platformSeams.headless = nullDrawing;
    platformSeams.noVsync = 1;
    if (InitLibrary() != 0) return -1;
    SetDrawTarget(-2);
    *used = nullDrawing ? "null drawing" : RendererName();
    Scene scene = LoadScene(realData);
    for (int f = 0; f < 10; ++f) DrawHeavyFrame(scene, f);  // warm up
    std::vector<uint32_t> flush;
    ReadBackBuffer(&flush);
    auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) DrawHeavyFrame(scene, f);
    ReadBackBuffer(&flush);  // wait for the last frame's drawing
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ShutDownLibrary();
    return ms / frames;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 100;
    double showSeconds = -1;
    std::string data, renderer;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--show") && i + 1 < argc) showSeconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--data") && i + 1 < argc) data = argv[++i];
        else if (!std::strcmp(argv[i], "--renderer") && i + 1 < argc) renderer = argv[++i];
        else frames = std::atoi(argv[i]);
    }
    std::string folder = data;
    if (folder.empty()) {
        folder = MakeTemporaryFolder("tarn-bench");
        if (folder.empty()) return 1;
        WritePlaceholderPictures(folder);
    }
    std::filesystem::current_path(folder);
    bool realData = !data.empty();

    if (showSeconds >= 0) {
        ChangeWindowMode(1);
        SetWindowTitle("Tarn's Hollow");
        platformSeams.renderDriver = renderer;
        if (InitLibrary() != 0) return 1;
        SetDrawTarget(-2);
        Scene scene = LoadScene(realData);
        std::printf("renderer %s\n", RendererName().c_str());
        auto start = std::chrono::steady_clock::now();
        while (PumpMessages() == 0 &&
               std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < showSeconds) {
            DrawShowFrame(scene);
            WaitMilliseconds(50);
        }
        ShutDownLibrary();
    } else {
        std::printf("%d frames of 2000 rotated 20x20 sprites, 60 text strings and the wall (%s pictures)\n", frames,
                    realData ? "game" : "placeholder");
        std::vector<std::string> drivers = RenderDriverNames();
        for (const std::string& driver : drivers) {
            std::string used;
            double ms = RunBenchmark(driver, 0, frames, realData, &used);
            if (ms < 0) std::printf("  %-12s could not start\n", driver.c_str());
            else std::printf("  %-12s %8.2f ms a frame (renderer %s)\n", driver.c_str(), ms, used.c_str());
        }
        std::string used;
        std::printf("  %-12s %8.3f ms a frame\n", "null", RunBenchmark("", 1, frames * 10, realData, &used));
    }
    if (data.empty()) RemoveTemporaryFolder(folder);
    return 0;
}
