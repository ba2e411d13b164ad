#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/Picture.h"
#include "engine/sound/SoundClip.h"

namespace engine {

// Bytes of a resource that is neither a picture nor a sound (a font file).
using DataPtr = std::shared_ptr<const std::vector<std::uint8_t>>;

// Resource name of the TrueType font that texts are drawn in (DejaVu Sans Bold).
inline constexpr const char* kTextFontName = "font/DejaVuSans-Bold";

// App resources by name: pictures, sound clips and texts that scene content
// registers at start-up and code looks up later.
class Resources {
public:
    void addPicture(const std::string& name, PicturePtr p) { pictures_[name] = std::move(p); }
    void addSound(const std::string& name, SoundClipPtr s) { sounds_[name] = std::move(s); }
    void addText(const std::string& name, std::string t) { texts_[name] = std::move(t); }
    void addData(const std::string& name, DataPtr d) { data_[name] = std::move(d); }
    // nullptr / "" when there is none of that name (pictures: unless a fallback makes one).
    PicturePtr picture(const std::string& name) const;
    // Makes the picture for a name that none was registered under, once per name
    // (a build that has no drawn pictures); unset, such names give nullptr.
    void setPictureFallback(std::function<PicturePtr(const std::string&)> make) {
        fallback_ = std::move(make);
    }
    SoundClipPtr sound(const std::string& name) const;
    std::string text(const std::string& name) const;
    bool hasText(const std::string& name) const { return texts_.count(name) != 0; }
    // The bytes registered under name; nullptr when there are none.
    DataPtr data(const std::string& name) const;
    // The font file texts are drawn in; nullptr until the art registered it.
    DataPtr textFont() const { return data(kTextFontName); }
    // Names of the registered pictures (and of those a fallback made), in name order.
    std::vector<std::string> pictureNames() const;

private:
    mutable std::map<std::string, PicturePtr> pictures_;
    std::function<PicturePtr(const std::string&)> fallback_;
    std::map<std::string, SoundClipPtr> sounds_;
    std::map<std::string, std::string> texts_;
    std::map<std::string, DataPtr> data_;
};

}  // namespace engine
