/*
 * Backs the picture tests with a reference comparison and a synthetic picture. The comparison
 * rejects an invalid frame, then either stores it as the new reference or loads the stored one,
 * checks the sizes and counts differing pixels. Problems come back as text, so a caller tests for
 * an empty string.
 */
#include "GoldenImage.h"

#include <cstdlib>
#include <string_view>

namespace platformtest {

// __FILE__ is fixed at compile time, so the source folder must still be in place when the tests
// run.
std::filesystem::path goldenDir() { return std::filesystem::path(__FILE__).parent_path() / "golden"; }

std::string compareWithGolden(const std::string& name, const engine::ImageData& frame) {
    if (!frame.valid()) return "the frame is not a valid image";
    std::filesystem::path file = goldenDir() / (name + ".png");
    // Only the exact value "1" switches to writing; unset, "0" or "true" still compares.
    const char* update = std::getenv("TEPORA_UPDATE_GOLDEN");
    if (update && std::string_view(update) == "1") {
        if (!engine::writePngFile(file, frame)) return "cannot write " + file.string();
        return {};
    }
    engine::ImageData golden = engine::loadImageFile(file);
    if (!golden.valid()) return "no golden picture at " + file.string() + " (run with TEPORA_UPDATE_GOLDEN=1)";
    std::filesystem::path actual = std::filesystem::temp_directory_path() / ("tepora-actual-" + name + ".png");
    // Sizes are checked first because the loop below indexes the reference with the frame's
    // offsets.
    if (golden.width != frame.width || golden.height != frame.height) {
        engine::writePngFile(actual, frame);
        return "size differs from " + file.string() + "; actual frame in " + actual.string();
    }
    std::size_t differing = 0;
    for (std::size_t i = 0; i < frame.rgba.size(); i += 4)
        for (std::size_t c = 0; c < 4; ++c)
            if (frame.rgba[i + c] != golden.rgba[i + c]) {
                ++differing;
                break;
            }
    if (differing == 0) return {};
    engine::writePngFile(actual, frame);
    return std::to_string(differing) + " pixels differ from " + file.string() + "; actual frame in " + actual.string();
}

engine::ImageData testPicture() {
    engine::ImageData img;
    img.width = img.height = 64;
    img.rgba.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            std::uint8_t* p = &img.rgba[static_cast<std::size_t>(y * 64 + x) * 4];
            bool top = y < 32;
            p[0] = top ? 240 : 40;
            p[1] = top ? 120 : 110;
            p[2] = top ? 30 : 230;
            p[3] = 255;
            if (std::abs(x - y) < 4) p[0] = p[1] = p[2] = 255;
            // Later lines win on alpha: pixel (2, 2) gets 255, then 128 from the frame, then 0
            // from the corner.
            if (x < 4 || y < 4 || x >= 60 || y >= 60) p[3] = 128;
            if ((x < 8 || x >= 56) && (y < 8 || y >= 56)) p[3] = 0;
        }
    return img;
}

}  // namespace platformtest
