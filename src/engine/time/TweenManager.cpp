/*
 * Builds tweens from a getter and a setter and advances them together. The property methods hand
 * theirs to make, which registers the tween through add. Once a tween is put into a sequence, the
 * next advance drops it from live_ and the sequence drives it from then on.
 */
#include "engine/time/TweenManager.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// mix(2, 6, 0.25) gives 3; t is not clamped, so a progress above 1 goes past b.
float mix(float a, float b, float t) { return a + (b - a) * t; }
Vec3 mix(Vec3 a, Vec3 b, float t) { return {mix(a.x, b.x, t), mix(a.y, b.y, t), mix(a.z, b.z, t)}; }
Color mix(Color a, Color b, float t) { return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t), mix(a.a, b.a, t)}; }
}  // namespace

template <class V, class Get, class Set>
std::shared_ptr<Tween> TweenManager::make(std::weak_ptr<LifeToken> life, Get get, Set set, V end, double duration) {
    // Both callbacks share this start value: begin fills it at the first update after the delay,
    // and apply reads it on later calls. A tween therefore starts from the value at that moment,
    // not from the one at creation.
    auto from = std::make_shared<V>();
    auto t = std::make_shared<Tween>(
        std::move(life), duration, [from, get] { *from = get(); },
        [from, set, end](float p) { set(mix(*from, end, p)); });
    add(t);
    return t;
}

std::shared_ptr<Tween> TweenManager::localMove(SceneObject* obj, Vec3 end, double duration) {
    // obj is captured as a plain pointer; the life token makes advance stop the tween before
    // either callback touches a destroyed object.
    return make<Vec3>(
        obj->lifeToken(), [obj] { return obj->localPosition; }, [obj](Vec3 v) { obj->localPosition = v; }, end,
        duration);
}

std::shared_ptr<Tween> TweenManager::localMoveX(SceneObject* obj, float x, double duration) {
    return make<float>(
        obj->lifeToken(), [obj] { return obj->localPosition.x; }, [obj](float v) { obj->localPosition.x = v; }, x,
        duration);
}

std::shared_ptr<Tween> TweenManager::scale(SceneObject* obj, Vec3 end, double duration) {
    return make<Vec3>(
        obj->lifeToken(), [obj] { return obj->localScale; }, [obj](Vec3 v) { obj->localScale = v; }, end, duration);
}

std::shared_ptr<Tween> TweenManager::fade(Image* img, float alpha, double duration) {
    return make<float>(
        img->lifeToken(), [img] { return img->color.a; }, [img](float v) { img->color.a = v; }, alpha, duration);
}

std::shared_ptr<Tween> TweenManager::fade(GroupFader* group, float alpha, double duration) {
    return make<float>(
        group->lifeToken(), [group] { return group->alpha; }, [group](float v) { group->alpha = v; }, alpha,
        duration);
}

std::shared_ptr<Tween> TweenManager::fade(Text* text, float alpha, double duration) {
    return make<float>(
        text->lifeToken(), [text] { return text->color.a; }, [text](float v) { text->color.a = v; }, alpha,
        duration);
}

std::shared_ptr<Tween> TweenManager::color(Image* img, Color end, double duration) {
    // Writes alpha as well, so with a fade running on the same image the one advanced later wins.
    return make<Color>(
        img->lifeToken(), [img] { return img->color; }, [img](Color c) { img->color = c; }, end, duration);
}

std::shared_ptr<Tween> TweenManager::value(std::function<float()> get, std::function<void(float)> set, float end,
                                           double duration, std::weak_ptr<LifeToken> life) {
    // With no life given, the tween runs until it completes or is killed, and what get and set use
    // must last that long.
    return make<float>(std::move(life), std::move(get), std::move(set), end, duration);
}

std::shared_ptr<TweenSequence> TweenManager::sequence() {
    // Without a delay, a sequence still empty at its first update has duration 0 and completes
    // there, so fill it before the next advance.
    auto s = std::make_shared<TweenSequence>();
    add(s);
    return s;
}

void TweenManager::add(std::shared_ptr<Tweener> t) {
    // A callback may create tweens while advance holds a reference into live_; growing the vector
    // could leave that reference dangling.
    if (advancing_)
        added_.push_back(std::move(t));
    else
        live_.push_back(std::move(t));
}

void TweenManager::advance(double dt, double unscaledDt) {
    advancing_ = true;
    for (std::size_t i = 0; i < live_.size(); ++i) {
        auto& t = live_[i];
        if (t->inSequence_ || !t->isActive()) continue;
        t->advance(t->unscaled() ? unscaledDt : dt);
    }
    advancing_ = false;
    std::erase_if(live_, [](const std::shared_ptr<Tweener>& t) { return t->inSequence_ || !t->isActive(); });
    for (auto& t : added_) live_.push_back(std::move(t));
    added_.clear();
}

std::size_t TweenManager::size() const { return live_.size() + added_.size(); }

}  // namespace engine
