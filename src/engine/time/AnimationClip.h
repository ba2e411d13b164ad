#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

// Property of an object that an animation track drives.
enum class AnimProperty { PosX, PosY, ScaleX, ScaleY, ScaleXY, RotZ, Alpha, Active };

// One key of a track: the value at a time, reached linearly from the key before.
struct Keyframe {
    float time;
    float value;
};

// Keys over one property of the animated object or of one of its descendants
// (path of child names from the animated object; "" for the object itself).
// Alpha drives a group fader if the object has one, else its image's or text's colour alpha.
// Active switches the object on for values >= 0.5.
struct AnimTrack {
    std::string path;
    AnimProperty property;
    std::vector<Keyframe> keys;

    // Value at time t: held before the first and after the last key.
    float valueAt(float t) const;
};

// A named clip of tracks.
struct AnimationClip {
    std::string name;
    std::vector<AnimTrack> tracks;
    bool loop = false;

    // Time of the last key of any track.
    float length() const;
    // Applies every track at time t to the object animated from root.
    void apply(SceneObject& root, float t) const;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
