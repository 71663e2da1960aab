#include "sheet.h"

#include <cstdio>

Sheet MakeSheet(int width, int height) {
    Sheet sheet;
    sheet.width = width;
    sheet.height = height;
    sheet.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    sheet.cr = cairo_create(sheet.surface);
    cairo_set_operator(sheet.cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(sheet.cr);
    cairo_set_operator(sheet.cr, CAIRO_OPERATOR_OVER);
    return sheet;
}

int SaveSheet(Sheet& sheet, const std::string& gameFolder, const char* name) {
    std::string path = gameFolder + "/png/" + name + ".g";
    cairo_surface_flush(sheet.surface);
    cairo_status_t status = cairo_surface_write_to_png(sheet.surface, path.c_str());
    cairo_destroy(sheet.cr);
    cairo_surface_destroy(sheet.surface);
    sheet = Sheet{};
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "datagen: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
        return 1;
    }
    return 0;
}
