#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "engine/time/Easing.h"

namespace engine {

// Something the tween manager advances: a single tween or a sequence of them.
// It starts at its first update, after its delay; when it ends it runs its
// completion callback once. A tween holds its target weakly and dies with it.
class Tweener {
public:
    virtual ~Tweener() = default;

    // Updates on unscaled time (runs while the time scale is 0).
    Tweener& setUpdate(bool unscaledTime) {
        unscaled_ = unscaledTime;
        return *this;
    }
    Tweener& setEase(Ease e) {
        ease_ = e;
        return *this;
    }
    Tweener& setDelay(double seconds) {
        delay_ = seconds;
        return *this;
    }
    Tweener& onComplete(std::function<void()> fn) {
        onComplete_ = std::move(fn);
        return *this;
    }
    // Stops it where it is, without the completion callback.
    void kill() { killed_ = true; }

    bool unscaled() const { return unscaled_; }
    Ease ease() const { return ease_; }
    bool isActive() const { return !killed_ && !complete_; }
    bool isComplete() const { return complete_; }
    virtual double duration() const = 0;
    // Advances by dt seconds; returns the time left over past its end (0 while running).
    double advance(double dt);

protected:
    // Called once, at the first update after the delay.
    virtual void begin() {}
    // Shows the state at localTime seconds (0..duration).
    virtual void applyAt(double localTime) = 0;
    virtual bool targetAlive() const { return true; }

private:
    friend class TweenManager;
    friend class TweenSequence;
    double elapsed_ = 0;
    double delay_ = 0;
    bool started_ = false;
    bool complete_ = false;
    bool killed_ = false;
    bool unscaled_ = false;
    bool inSequence_ = false;
    Ease ease_ = Ease::OutQuad;
    std::function<void()> onComplete_;
};

// One property of one target, from its value at the first update to an end value.
class Tween : public Tweener {
public:
    using Begin = std::function<void()>;
    using Apply = std::function<void(float progress)>;
    Tween(std::weak_ptr<LifeToken> target, double duration, Begin begin, Apply apply);
    double duration() const override { return duration_; }

protected:
    void begin() override;
    void applyAt(double localTime) override;
    bool targetAlive() const override;

private:
    std::weak_ptr<LifeToken> target_;
    bool hasTarget_;
    double duration_;
    Begin begin_;
    Apply apply_;
};

// Tweens placed on one timeline: append puts a tween after the others,
// join starts it together with the one appended last.
class TweenSequence : public Tweener {
public:
    TweenSequence& append(std::shared_ptr<Tweener> t);
    TweenSequence& join(std::shared_ptr<Tweener> t);
    double duration() const override;

protected:
    void applyAt(double localTime) override;

private:
    struct Item {
        double at;
        std::shared_ptr<Tweener> tween;
    };
    std::vector<Item> items_;
    double lastStart_ = 0;
    double end_ = 0;
};

using TweenPtr = std::shared_ptr<Tweener>;

}  // namespace engine
