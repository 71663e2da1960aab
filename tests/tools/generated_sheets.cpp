/*
 * Reads the generator's PNG sheets into straight-alpha RGBA and caches each one by name for the
 * whole test program. It also runs the generator a second time into a folder named after the
 * process id, and removes that folder when the program ends.
 */
#include "generated_sheets.h"

#include <png.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>

namespace {

GeneratedSheet Decode(const std::string& path) {
    GeneratedSheet sheet;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return sheet;
    // The format is set between the two reads so that finish_read writes 4 bytes a pixel, which
    // matches the stride that At uses.
    image.format = PNG_FORMAT_RGBA;
    sheet.width = static_cast<int>(image.width);
    sheet.height = static_cast<int>(image.height);
    // For example, a 640x480 sheet needs 640 × 480 × 4 = 1,228,800 bytes.
    sheet.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, sheet.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return GeneratedSheet{};
    }
    // The ok flag is set only after both reads succeed.
    sheet.ok = true;
    return sheet;
}

struct SecondRun {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tarn_datagen_again_" + std::to_string(static_cast<long>(getpid())));
    std::string made;

    SecondRun() {
        std::filesystem::remove_all(folder);
        const std::string command = std::string("\"") + TARN_DATAGEN + "\" \"" + folder.string() + "\" > /dev/null";
        // The generator's output only counts as made when it exits with 0; otherwise made stays
        // empty.
        if (std::system(command.c_str()) == 0) made = folder.string();
    }
    ~SecondRun() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

}  // namespace

const std::string& SecondGeneratorRun() {
    // This static is built on the first call and destroyed at exit, and its destructor deletes the
    // folder.
    static const SecondRun run;
    return run.made;
}

const GeneratedSheet& LoadGeneratedSheet(const std::string& name) {
    // Failed decodes are cached too. Map nodes never move, so the returned references stay valid.
    static std::map<std::string, GeneratedSheet> decoded;
    auto it = decoded.find(name);
    if (it == decoded.end())
        it = decoded.emplace(name, Decode(std::string(TARN_GAME_DIR) + "/png/" + name + ".g")).first;
    return it->second;
}
