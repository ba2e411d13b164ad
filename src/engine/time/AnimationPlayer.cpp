/*
 * Steps the current clip through time and applies it to the object. current_ points into a clip
 * that clips_ keeps alive, so adding clips does not disturb the one playing.
 */
#include "engine/time/AnimationPlayer.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void AnimationPlayer::addClip(AnimationClipPtr clip) {
    if (clip) clips_.push_back(std::move(clip));
}

const AnimationClip* AnimationPlayer::clip(const std::string& name) const {
    for (auto& c : clips_)
        if (c->name == name) return c.get();
    return nullptr;
}

bool AnimationPlayer::play(const std::string& name) {
    const AnimationClip* c = clip(name);
    if (!c) {
        Log::warning("AnimationPlayer: no clip named " + name + " on " + object().name());
        return false;
    }
    current_ = c;
    lastName_ = name;
    time_ = 0;
    current_->apply(object(), 0);
    return true;
}

void AnimationPlayer::stop() { current_ = nullptr; }

void AnimationPlayer::advance(float dt) {
    if (!current_) return;
    time_ += dt;
    float len = current_->length();
    if (current_->loop && len > 0) {
        // With a length of 2 s, a time of 5 s shows the clip at 1 s.
        current_->apply(object(), std::fmod(time_, len));
        return;
    }
    // current_ is cleared before the last keys are applied, so isPlaying() is already false during
    // that apply().
    const AnimationClip* c = current_;
    if (time_ >= len) current_ = nullptr;
    c->apply(object(), std::min(time_, len));
}

}  // namespace engine
