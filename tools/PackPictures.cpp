// Build-time tool: draws every picture of the game with its own art code and
// writes them, with the font file given, into one picture pack that a build
// without cairo loads at start-up. With --list it prints each entry's share.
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
    std::cerr << "usage: tepora-pack [--list] OUT.pack FONT.ttf\n";
    return 2;
}

// Every picture the art registered; false (with a message) when one of them failed.
bool collectPictures(const engine::Resources& resources, engine::PicturePack& pack) {
    for (const auto& name : resources.pictureNames()) {
        auto picture = resources.picture(name);
        if (!picture) {
            std::cerr << "tepora-pack: picture '" << name << "' was not drawn\n";
            return false;
        }
        pack.pictures.push_back(std::move(picture));
    }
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
    bool list = argc > 1 && std::strcmp(argv[1], "--list") == 0;
    if (argc != (list ? 4 : 3)) return usage();
    const std::filesystem::path out = argv[list ? 2 : 1], fontFile = argv[list ? 3 : 2];

    auto font = engine::fileOps().read(fontFile);
    if (!font) {
        std::cerr << "tepora-pack: cannot read the font " << fontFile.string() << '\n';
        return 1;
    }
    engine::Resources resources;
    registerArt(resources);
    engine::PicturePack pack;
    if (!collectPictures(resources, pack)) return 1;
    pack.data.emplace_back(engine::kTextFontName,
                           std::make_shared<const std::vector<std::uint8_t>>(std::move(*font)));

    const auto bytes = engine::writePicturePack(pack);
    std::string error;
    if (out.has_parent_path()) engine::fileOps().createDirectories(out.parent_path(), &error);
    if (bytes.empty() || !engine::fileOps().writeReplacing(out, bytes, &error)) {
        std::cerr << "tepora-pack: cannot write " << out.string() << (error.empty() ? "" : ": " + error)
                  << '\n';
        return 1;
    }
    if (list) listSizes(pack);
    std::cout << "tepora-pack: " << pack.pictures.size() << " pictures and " << pack.data.size()
              << " file in " << bytes.size() << " bytes\n";
    cairo_debug_reset_static_data();
    return 0;
}
