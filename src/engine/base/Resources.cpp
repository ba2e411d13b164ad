/*
 * Looks up registered resources by exact name; a miss yields null or an empty text, except that a
 * missing picture may be made by the fallback and is then kept.
 */
#include "engine/base/Resources.h"

namespace engine {

PicturePtr Resources::picture(const std::string& name) const {
    auto it = pictures_.find(name);
    if (it != pictures_.end()) return it->second;
    if (!fallback_) return nullptr;
    // Even a null result is stored, so the fallback runs once per name. This const call can thus
    // change the map.
    return pictures_[name] = fallback_(name);
}

SoundClipPtr Resources::sound(const std::string& name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : it->second;
}

std::string Resources::text(const std::string& name) const {
    auto it = texts_.find(name);
    // A missing text and a registered empty one look alike here; hasText tells them apart.
    return it == texts_.end() ? std::string() : it->second;
}

DataPtr Resources::data(const std::string& name) const {
    auto it = data_.find(name);
    return it == data_.end() ? nullptr : it->second;
}

std::vector<std::string> Resources::pictureNames() const {
    std::vector<std::string> names;
    for (const auto& [name, picture] : pictures_) names.push_back(name);
    return names;
}

}  // namespace engine
