// Build-time tool: writes the application icon at the given sizes into a
// hicolor icon tree: OUT/<n>x<n>/apps/NAME.png.
#include <cairo.h>

#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/art/AppIcon.h"
#include "engine/image/ImageData.h"

// Returns 2 for wrong usage or a bad size, 1 when at least one icon could not be written, and 0
// otherwise.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: tepora-draw-icons OUT_DIR NAME SIZE...\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string name = argv[2];
    int failures = 0;
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        int size = 0;
        auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), size);
        // The number must use up the whole argument, so "64px" is refused although 64 was parsed.
        // A bad size ends the run at once, and icons for earlier sizes stay written.
        if (ec != std::errc{} || end != arg.data() + arg.size() || size < 8 || size > 1024) {
            std::cerr << "tepora-draw-icons: bad size '" << arg << "'\n";
            return 2;
        }
        const auto dir = out / (arg + "x" + arg) / "apps";
        std::error_code fsError;
        // A failure here is not reported by itself; it shows when the PNG cannot be written below.
        std::filesystem::create_directories(dir, fsError);
        engine::ImageData icon = art::appIcon(size);
        if (!icon.valid() || !engine::writePngFile(dir / (name + ".png"), icon)) {
            std::cerr << "tepora-draw-icons: cannot write " << (dir / (name + ".png")).string() << '\n';
            // The loop goes on, so the remaining sizes are still tried.
            ++failures;
        }
    }
    cairo_debug_reset_static_data();
    return failures ? 1 : 0;
}
