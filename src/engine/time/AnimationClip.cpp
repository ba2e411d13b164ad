/*
 * Works out what each track of a clip is worth at a given time and writes it to the object that
 * the track's path leads to. apply() samples with valueAt() and hands the number to applyTrack();
 * it keeps no state, so a clip can be applied at times in any order.
 */
#include "engine/time/AnimationClip.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

// Expects keys in rising time order, as the first key at or after t ends the search. A track
// without keys gives 0.
float AnimTrack::valueAt(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const Keyframe& a = keys[i - 1];
            const Keyframe& b = keys[i];
            float span = b.time - a.time;
            // Between keys (1 s, 10) and (3 s, 20), t = 1.5 gives 10 + 10 * 0.5 / 2 = 12.5.
            return span > 0 ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
        }
    }
    return keys.back().value;
}

float AnimationClip::length() const {
    float len = 0;
    for (auto& tr : tracks)
        if (!tr.keys.empty()) len = std::max(len, tr.keys.back().time);
    return len;
}

namespace {

void setAlpha(SceneObject& obj, float a) {
    if (auto* g = obj.getComponent<GroupFader>()) {
        g->alpha = a;
    } else if (auto* img = obj.getComponent<Image>()) {
        img->color.a = a;
    } else if (auto* txt = obj.getComponent<Text>()) {
        txt->color.a = a;
    }
}

void applyTrack(SceneObject& obj, AnimProperty prop, float v) {
    switch (prop) {
        case AnimProperty::PosX: obj.localPosition.x = v; break;
        case AnimProperty::PosY: obj.localPosition.y = v; break;
        case AnimProperty::ScaleX: obj.localScale.x = v; break;
        case AnimProperty::ScaleY: obj.localScale.y = v; break;
        case AnimProperty::ScaleXY:
            obj.localScale.x = v;
            obj.localScale.y = v;
            break;
        case AnimProperty::RotZ: obj.localRotation.z = v; break;
        case AnimProperty::Alpha: setAlpha(obj, v); break;
        case AnimProperty::Active: obj.setActive(v >= 0.5f); break;
    }
}

}  // namespace

void AnimationClip::apply(SceneObject& root, float t) const {
    for (auto& tr : tracks) {
        // A path that leads nowhere skips its track; the others still apply. Of two tracks on the
        // same property, the later one wins.
        SceneObject* target = tr.path.empty() ? &root : root.findPath(tr.path);
        if (target) applyTrack(*target, tr.property, tr.valueAt(t));
    }
}

}  // namespace engine
