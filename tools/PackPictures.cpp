// Build-time tool: draws every picture of the game with its own art code and
// writes them, with the font file given, into the picture pack that a build
// without cairo loads at start-up. Given a second pack file, the demo promotion
// pictures go there instead (the page fetches that one only for the demo). With
// --list it prints each entry's share.
#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>

#include "app/art/Art.h"
#include "engine/base/FileOps.h"
#include "engine/desktop/PicturePackWriter.h"

namespace {

int usage() {
    std::cerr << "usage: tepora-pack [--list] OUT.pack FONT.ttf [DEMO.pack]\n";
    return 2;
}

// Every picture the art registered, the demo pictures into demo when there is one;
// false (with a message) when one of them failed.
bool collectPictures(const engine::Resources& resources, engine::PicturePack& pack,
                     engine::PicturePack* demo) {
    for (const auto& name : resources.pictureNames()) {
        auto picture = resources.picture(name);
        if (!picture) {
            std::cerr << "tepora-pack: picture '" << name << "' was not drawn\n";
            return false;
        }
        (demo && isDemoPicture(name) ? *demo : pack).pictures.push_back(std::move(picture));
    }
    return true;
}

// Writes the pack to out; false, with a message, when it cannot.
bool writePack(const engine::PicturePack& pack, const std::filesystem::path& out) {
    // The page's server sends the pack brotli-compressed, which packs its layouts smaller than deflate.
    const auto bytes = engine::writePicturePack(pack, engine::PackDeflate::Stored);
    std::string error;
    if (out.has_parent_path()) engine::fileOps().createDirectories(out.parent_path(), &error);
    if (bytes.empty() || !engine::fileOps().writeReplacing(out, bytes, &error)) {
        std::cerr << "tepora-pack: cannot write " << out.string() << (error.empty() ? "" : ": " + error)
                  << '\n';
        return false;
    }
    std::cout << "tepora-pack: " << pack.pictures.size() << " pictures and " << pack.data.size()
              << " files in " << out.filename().string() << ", " << bytes.size() << " bytes\n";
    return true;
}

// Each picture's PNG size, largest first, as one-entry packs measure it.
void listSizes(const engine::PicturePack& pack) {
    std::vector<std::pair<std::size_t, std::string>> sizes;
    for (const auto& picture : pack.pictures) {
        engine::PicturePack one;
        one.pictures.push_back(picture);
        sizes.emplace_back(
            engine::writePicturePack(one).size(),
            picture->name + " " + std::to_string(picture->width()) + "x" + std::to_string(picture->height()));
    }
    std::sort(sizes.rbegin(), sizes.rend());
    for (const auto& [bytes, what] : sizes) std::cout << bytes << ' ' << what << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    const bool list = argc > 1 && std::strcmp(argv[1], "--list") == 0;
    const int first = list ? 2 : 1;
    if (argc != first + 2 && argc != first + 3) return usage();
    const std::filesystem::path out = argv[first], fontFile = argv[first + 1];
    const bool split = argc == first + 3;

    auto font = engine::fileOps().read(fontFile);
    if (!font) {
        std::cerr << "tepora-pack: cannot read the font " << fontFile.string() << '\n';
        return 1;
    }
    engine::Resources resources;
    registerArt(resources);
    engine::PicturePack pack, demo;
    if (!collectPictures(resources, pack, split ? &demo : nullptr)) return 1;
    pack.data.emplace_back(engine::kTextFontName,
                           std::make_shared<const std::vector<std::uint8_t>>(std::move(*font)));

    if (!writePack(pack, out) || (split && !writePack(demo, argv[first + 2]))) return 1;
    if (list) {
        listSizes(pack);
        if (split) listSizes(demo);
    }
    cairo_debug_reset_static_data();
    return 0;
}
