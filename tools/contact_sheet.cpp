// Lays every picture sheet of a png/ folder out on one page, scaled down and
// named, over a checkerboard that shows what is transparent; or one sheet
// enlarged. A tool for looking at the generated pictures, not a test.
//   contact_sheet PNG_FOLDER OUT.png           every *.g, in name order
//   contact_sheet --zoom N SHEET.g OUT.png      one sheet at N times its size
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Fills the rectangle with 8 px squares in two dark greys (0.16 and 0.22, blue raised by 0.02), so
// transparent parts of a picture placed over it show the pattern. The clip trims the last row and
// column of squares to the rectangle, and save/restore drops the clip again.
void Checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int j = 0; j * 8 < h; ++j)
        for (int i = 0; i * 8 < w; ++i) {
            double v = ((i + j) % 2) ? 0.16 : 0.22;
            cairo_set_source_rgb(cr, v, v, v + 0.02);
            cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

// Paints the picture with its top-left corner at x, y, scaled by scale. Enlargements use nearest
// filtering so pixels stay hard squares, and reductions use the smoother filter.
void Place(cairo_t* cr, cairo_surface_t* picture, double x, double y, double scale) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), scale >= 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

int Zoom(int factor, const char* in, const char* out) {
    cairo_surface_t* picture = cairo_image_surface_create_from_png(in);
    if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "contact_sheet: cannot read %s\n", in);
        return 1;
    }
    // At factor 3, a 32 x 48 sheet gives a 96 x 144 page.
    int w = cairo_image_surface_get_width(picture) * factor, h = cairo_image_surface_get_height(picture) * factor;
    // RGB24 has no alpha, so wherever the picture is transparent the checkerboard under it is what
    // ends up in the file.
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(page);
    Checker(cr, 0, 0, w, h);
    Place(cr, picture, 0, 0, factor);
    cairo_destroy(cr);
    // 1 when writing fails and 0 otherwise, which becomes the exit status.
    int failed = cairo_surface_write_to_png(page, out) != CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(page);
    cairo_surface_destroy(picture);
    return failed;
}

}  // namespace

int main(int argc, char** argv) {
    // The factor is at least 1, so an N of 0, a negative N or a non-numeric N gives the sheet at
    // its own size.
    if (argc == 5 && std::string(argv[1]) == "--zoom") return Zoom(std::max(1, std::atoi(argv[2])), argv[3], argv[4]);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PNG_FOLDER OUT.png | --zoom N SHEET OUT.png\n", argv[0]);
        return 2;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1]))
        if (entry.path().extension() == ".g") files.push_back(entry.path());
    // Paths sort by name, so the sheets run in name order, left to right and then downward.
    std::sort(files.begin(), files.end());
    const int cell = 200, label = 14, columns = 10;
    // Rounds up, so 23 sheets in 10 columns take 3 rows.
    int rows = static_cast<int>((files.size() + columns - 1) / columns);
    // At least one row, so an empty folder still gives a 2000 x 214 page rather than a surface of
    // height zero.
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns * cell, std::max(1, rows) * (cell + label));
    cairo_t* cr = cairo_create(page);
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.07);
    cairo_paint(cr);
    for (size_t i = 0; i < files.size(); ++i) {
        // Each cell is 200 wide and 214 high, and the extra 14 px hold the label under the
        // picture.
        double x = (i % columns) * cell, y = (i / columns) * (cell + label);
        cairo_surface_t* picture = cairo_image_surface_create_from_png(files[i].c_str());
        std::string name = files[i].stem().string();
        if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) {
            int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
            // Only shrinks. The longer side is fitted to 192 px, leaving a 4 px margin on each
            // side, while smaller pictures keep full size. For example, 384 x 96 gives scale 0.5
            // and is drawn at 192 x 48.
            double scale = std::min(1.0, (cell - 8.0) / std::max(w, h));
            Checker(cr, x + 4, y + 4, w * scale, h * scale);
            Place(cr, picture, x + 4, y + 4, scale);
            name += " " + std::to_string(w) + "x" + std::to_string(h);
        } else {
            name += " (unreadable)";
        }
        // Destroyed whether or not the picture loaded.
        cairo_surface_destroy(picture);
        cairo_set_source_rgb(cr, 0.9, 0.9, 0.8);
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 11);
        // The baseline sits 3 px above the bottom of the label strip.
        cairo_move_to(cr, x + 4, y + cell + label - 3);
        cairo_show_text(cr, name.c_str());
    }
    cairo_destroy(cr);
    int failed = cairo_surface_write_to_png(page, argv[2]) != CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(page);
    // A page that cannot be written gives a message and exit status 1.
    if (failed) std::fprintf(stderr, "contact_sheet: cannot write %s\n", argv[2]);
    return failed;
}
