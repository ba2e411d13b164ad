/*
 * Each function here builds a new clip from one or more tracks, and each track drives one property
 * of one object through keys of time in seconds and value. The clips work in pairs on shared
 * state: one that leaves an object switched off, faded or shrunk relies on its counterpart to set
 * that property again from its first key.
 */
#include "app/AnimationClips.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace app::clips {

namespace {

using engine::AnimProperty;

engine::AnimTrack track(std::string path, AnimProperty property, std::vector<engine::Keyframe> keys) {
    return engine::AnimTrack{std::move(path), property, std::move(keys)};
}

engine::AnimationClipPtr clip(std::string name, std::vector<engine::AnimTrack> tracks) {
    auto c = std::make_shared<engine::AnimationClip>();
    c->name = std::move(name);
    c->tracks = std::move(tracks);
    return c;
}

// Switches an object off at time t (on until then).
engine::AnimTrack offAt(std::string path, float t) {
    // The middle key holds the value at 1 until a millisecond before the switch, so blending
    // between keys can't spread the drop over the whole span. With t = 0.2 the keys are 1 at 0, 1
    // at 0.199 and 0 at 0.2. Times stay in rising order only while t is above 0.001.
    return track(std::move(path), AnimProperty::Active, {{0, 1}, {t - 0.001f, 1}, {t, 0}});
}

}  // namespace

engine::AnimationClipPtr homePanelAnimationHomeToGame() {
    // Off on the first frame: the back key tells home from game by this object.
    return clip("homePanelAnimationHomeToGame", {track(kHomeMenu, AnimProperty::Active, {{0, 0}})});
}

engine::AnimationClipPtr homePanelAnimationGameToHome() {
    return clip("homePanelAnimationGameToHome",
                {track(kHomeMenu, AnimProperty::Active, {{0, 1}}),
                 track(kHomeMenu, AnimProperty::ScaleXY, {{0, 0.6f}, {0.15f, 1.08f}, {0.25f, 1}})});
}

engine::AnimationClipPtr restartGame() {
    return clip("restartGame", {track(kHomeMenu, AnimProperty::Active, {{0, 0}})});
}

engine::AnimationClipPtr gamesPanelAnimationHomeToGame() {
    return clip("gamesPanelAnimationHomeToGame", {track(kPlayArea, AnimProperty::Active, {{0, 1}}),
                                                  track(kPlayArea, AnimProperty::Alpha, {{0, 0}, {0.3f, 1}})});
}

engine::AnimationClipPtr gamesPanelAnimationGameToHome() {
    // The switch-off falls on the last fade key, so turning the object off doesn't cut the fade
    // short.
    return clip("gamesPanelAnimationGameToHome",
                {track(kPlayArea, AnimProperty::Alpha, {{0, 1}, {0.2f, 0}}), offAt(kPlayArea, 0.2f)});
}

engine::AnimationClipPtr gamesPanelAnimationGameToHome1() {
    // The spill runs for 1 s; then the glass steps back behind the game-over panel.
    return clip("gamesPanelAnimationGameToHome1",
                {track(kPlayArea, AnimProperty::Alpha, {{0, 1}, {1.0f, 1}, {1.5f, 0.45f}})});
}

engine::AnimationClipPtr popUp() {
    return clip("popUp", {track("", AnimProperty::ScaleXY, {{0, 0}, {0.2f, 1.1f}, {0.3f, 1}})});
}

engine::AnimationClipPtr popDown() {
    return clip("popDown", {track("", AnimProperty::ScaleXY, {{0, 1}, {0.1f, 1.1f}, {0.35f, 0}})});
}

engine::AnimationClipPtr scoreIncrease() {
    return clip("scoreIncrease", {track("", AnimProperty::ScaleXY, {{0, 1}, {0.15f, 1.35f}, {0.4f, 1}})});
}

}  // namespace app::clips
