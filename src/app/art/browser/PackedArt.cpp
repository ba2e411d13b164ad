// Art of the WebAssembly build, which cannot draw with cairo: the pictures and
// the font come from the picture pack that the desktop build drew at build time,
// the demo promotion's pictures from the demo pack beside it when it is there;
// the sounds are synthesised as everywhere. Without a usable pack each picture
// is a blank stand-in of its name, so that scenes, their random picks and
// reports still run as on the desktop.
#include "app/art/browser/PackedArt.h"

#include "app/AppId.h"
#include "app/art/Art.h"
#include "app/art/ArtNames.h"
#include "app/art/Sounds.h"
#include <map>

#include "engine/base/AppPaths.h"
#include "engine/base/FileOps.h"
#include "engine/base/Log.h"
#include "engine/image/PicturePack.h"

namespace {

struct ReadAhead {
    std::optional<engine::PicturePack> pack;
    std::string error;
};
std::map<std::string, ReadAhead> gReadAhead;  // by file name

// The read-ahead pack of that name, or the pack file: false, with an error log line,
// when there is none (none at all, when the file may be missing and is).
bool registerPack(engine::Resources& resources, const char* name, bool mayBeMissing) {
    const auto file = engine::installedAssetsDir(app::kAppId) / name;
    const auto ahead = gReadAhead.find(name);
    if (ahead == gReadAhead.end()) {
        if (mayBeMissing && !engine::fileOps().exists(file)) return false;
        return engine::loadPicturePack(file, resources);
    }
    ReadAhead given = std::move(ahead->second);
    gReadAhead.erase(ahead);
    if (!given.pack) {
        engine::Log::error("Art: the picture pack " + file.string() + " is broken: " + given.error);
        return false;
    }
    engine::addToResources(*given.pack, resources);
    return true;
}

struct SoundRecipe {
    const char* name;
    std::vector<std::int16_t> (*synthesise)();
};
constexpr SoundRecipe kSounds[] = {
    {art::kSoundPour, art::pourLoop},
    {art::kSoundGood, art::goodChime},
    {art::kSoundBad, art::badThud},
    {art::kSoundButton, art::buttonClick},
};
// The sounds synthesised ahead of the start, in the order of kSounds.
std::vector<std::vector<std::int16_t>> gSoundsAhead;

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
    for (std::size_t i = 0; i < std::size(kSounds); ++i)
        addSound(resources, kSounds[i].name,
                 i < gSoundsAhead.size() ? std::move(gSoundsAhead[i]) : kSounds[i].synthesise());
    gSoundsAhead.clear();
    if (!registerPack(resources, kPicturePackFile, false)) resources.setPictureFallback(blankPicture);
    // A player's page has no demo pack: the demo promotion, if asked for, then finds no picture.
    registerPack(resources, kDemoPicturePackFile, true);
}

namespace art {

void useReadAheadPack(const std::string& file, std::optional<engine::PicturePack> pack, std::string error) {
    gReadAhead[file] = ReadAhead{std::move(pack), std::move(error)};
}

int soundsToSynthesiseAhead() { return static_cast<int>(std::size(kSounds) - gSoundsAhead.size()); }

void synthesiseNextSoundAhead() {
    if (gSoundsAhead.size() < std::size(kSounds)) gSoundsAhead.push_back(kSounds[gSoundsAhead.size()].synthesise());
}

}  // namespace art
