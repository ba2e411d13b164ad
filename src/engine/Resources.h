#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/Picture.h"
#include "engine/SoundClip.h"

namespace engine {

// App resources by name: pictures, sound clips and texts that scene content
// registers at start-up and code looks up later.
class Resources {
public:
    void addPicture(const std::string& name, PicturePtr p) { pictures_[name] = std::move(p); }
    void addSound(const std::string& name, SoundClipPtr s) { sounds_[name] = std::move(s); }
    void addText(const std::string& name, std::string t) { texts_[name] = std::move(t); }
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

private:
    mutable std::map<std::string, PicturePtr> pictures_;
    std::function<PicturePtr(const std::string&)> fallback_;
    std::map<std::string, SoundClipPtr> sounds_;
    std::map<std::string, std::string> texts_;
};

}  // namespace engine
