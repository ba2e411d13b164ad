// Art of the WebAssembly build, which cannot draw with cairo: the pictures and
// the font come from the picture pack that the desktop build drew at build time;
// the sounds are synthesised as everywhere. Without a usable pack each picture
// is a blank stand-in of its name, so that scenes, their random picks and
// reports still run as on the desktop.
#include "app/art/Art.h"
#include "app/art/ArtNames.h"
#include "app/art/Sounds.h"
#include "app/AppId.h"
#include "engine/base/AppPaths.h"
#include "engine/image/PicturePack.h"

namespace {

void addSound(engine::Resources& resources, const char* name, std::vector<std::int16_t> samples) {
    auto clip = std::make_shared<engine::SoundClip>();
    clip->name = name;
    clip->samples = std::move(samples);
    resources.addSound(name, std::move(clip));
}

engine::PicturePtr blankPicture(const std::string& name) {
    engine::ImageData blank;
    blank.width = 1;
    blank.height = 1;
    blank.rgba.assign(4, 0);
    return engine::makePicture(name, std::move(blank));
}

}  // namespace

void registerArt(engine::Resources& resources) {
    addSound(resources, art::kSoundPour, art::pourLoop());
    addSound(resources, art::kSoundGood, art::goodChime());
    addSound(resources, art::kSoundBad, art::badThud());
    addSound(resources, art::kSoundButton, art::buttonClick());
    if (!engine::loadPicturePack(engine::installedAssetsDir(app::kAppId) / kPicturePackFile, resources))
        resources.setPictureFallback(blankPicture);
}
