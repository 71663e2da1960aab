#include "generated_sheets.h"

#include <png.h>

#include <map>

namespace {

GeneratedSheet Decode(const std::string& path) {
    GeneratedSheet sheet;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return sheet;
    image.format = PNG_FORMAT_RGBA;
    sheet.width = static_cast<int>(image.width);
    sheet.height = static_cast<int>(image.height);
    sheet.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, sheet.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return GeneratedSheet{};
    }
    sheet.ok = true;
    return sheet;
}

}  // namespace

const GeneratedSheet& LoadGeneratedSheet(const std::string& name) {
    static std::map<std::string, GeneratedSheet> decoded;
    auto it = decoded.find(name);
    if (it == decoded.end())
        it = decoded.emplace(name, Decode(std::string(TARN_GAME_DIR) + "/png/" + name + ".g")).first;
    return it->second;
}
