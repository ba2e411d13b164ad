#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/time/AnimationClip.h"

namespace engine {

// Plays named clips on its object, one at a time, in game time. The engine
// advances it after the tweens of each frame; a clip that ends holds its last keys.
class AnimationPlayer : public Component {
public:
    void addClip(AnimationClipPtr clip);
    // Starts the clip of that name from its start, replacing the one playing;
    // false (and a warning) when there is no such clip.
    bool play(const std::string& name);
    void stop();
    bool isPlaying() const { return current_ != nullptr; }
    // Name of the clip playing or played last ("" if none).
    const std::string& lastPlayed() const { return lastName_; }
    const AnimationClip* clip(const std::string& name) const;

    // Called by the engine once per frame with the game time step.
    void advance(float dt);

    std::string typeName() const override { return "AnimationPlayer"; }

private:
    std::vector<AnimationClipPtr> clips_;
    const AnimationClip* current_ = nullptr;
    std::string lastName_;
    float time_ = 0;
};

}  // namespace engine
