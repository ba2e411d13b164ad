#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/time/Tween.h"

namespace engine {

class SceneObject;
class Image;
class GroupFader;
class Text;

// Makes and advances the tweens of the game. A new tween starts at the next
// frame's update; tweens put into a sequence are advanced by that sequence.
class TweenManager {
public:
    // Local position of obj to end.
    std::shared_ptr<Tween> localMove(SceneObject* obj, Vec3 end, double duration);
    // Local X position of obj to x.
    std::shared_ptr<Tween> localMoveX(SceneObject* obj, float x, double duration);
    // Local scale of obj to end.
    std::shared_ptr<Tween> scale(SceneObject* obj, Vec3 end, double duration);
    // Colour alpha of an image to alpha.
    std::shared_ptr<Tween> fade(Image* img, float alpha, double duration);
    // Alpha of a group fader.
    std::shared_ptr<Tween> fade(GroupFader* group, float alpha, double duration);
    // Colour alpha of a text.
    std::shared_ptr<Tween> fade(Text* text, float alpha, double duration);
    // Whole colour of an image.
    std::shared_ptr<Tween> color(Image* img, Color end, double duration);
    // Any float through a getter and a setter; lives as long as life (if given).
    std::shared_ptr<Tween> value(std::function<float()> get, std::function<void(float)> set, float end,
                                 double duration, std::weak_ptr<LifeToken> life = {});
    // An empty sequence, started at the next update.
    std::shared_ptr<TweenSequence> sequence();

    // Advances every tween: scaled ones by dt, unscaled ones by unscaledDt (seconds).
    void advance(double dt, double unscaledDt);
    // Number of live tweens and sequences (not counting those inside sequences).
    std::size_t size() const;

private:
    template <class V, class Get, class Set>
    std::shared_ptr<Tween> make(std::weak_ptr<LifeToken> life, Get get, Set set, V end, double duration);
    void add(std::shared_ptr<Tweener> t);
    std::vector<std::shared_ptr<Tweener>> live_;
    std::vector<std::shared_ptr<Tweener>> added_;
    bool advancing_ = false;
};

}  // namespace engine
