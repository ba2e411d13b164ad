/*
 * Turns elapsed time into progress for single tweens and for timelines of them. Tweener::advance
 * handles delay, start, end and callback, and calls applyAt to show the state. A sequence's
 * applyAt in turn advances its items, so both kinds share one path.
 */
#include "engine/time/Tween.h"

#include <algorithm>

namespace engine {

double Tweener::advance(double dt) {
    if (killed_ || complete_) return dt;
    if (!targetAlive()) {
        killed_ = true;
        return dt;
    }
    elapsed_ += dt;
    if (elapsed_ < delay_) return 0;
    double local = elapsed_ - delay_;
    if (!started_) {
        started_ = true;
        begin();
    }
    double dur = duration();
    if (local >= dur) {
        applyAt(dur);
        complete_ = true;
        if (onComplete_) {
            auto fn = std::move(onComplete_);
            fn();
        }
        return local - dur;
    }
    applyAt(local);
    return 0;
}

// An empty weak_ptr also reads as expired, so hasTarget_ records whether there was a target to
// lose.
Tween::Tween(std::weak_ptr<LifeToken> target, double duration, Begin begin, Apply apply)
    : target_(std::move(target)),
      hasTarget_(!target_.expired()),
      duration_(std::max(0.0, duration)),
      begin_(std::move(begin)),
      apply_(std::move(apply)) {}

void Tween::begin() {
    if (begin_) begin_();
}

void Tween::applyAt(double localTime) {
    float t = duration_ > 0 ? static_cast<float>(localTime / duration_) : 1.0f;
    apply_(t >= 1.0f ? 1.0f : applyEase(ease(), t));
}

bool Tween::targetAlive() const { return !hasTarget_ || !target_.expired(); }

// Reads delay and duration now, so set them before appending; changing the delay later does not
// move end_.
TweenSequence& TweenSequence::append(std::shared_ptr<Tweener> t) {
    t->inSequence_ = true;
    lastStart_ = end_;
    end_ = lastStart_ + t->delay_ + t->duration();
    items_.push_back({lastStart_, std::move(t)});
    return *this;
}

TweenSequence& TweenSequence::join(std::shared_ptr<Tweener> t) {
    t->inSequence_ = true;
    end_ = std::max(end_, lastStart_ + t->delay_ + t->duration());
    items_.push_back({lastStart_, std::move(t)});
    return *this;
}

double TweenSequence::duration() const { return end_; }

void TweenSequence::applyAt(double localTime) {
    for (auto& item : items_) {
        if (localTime < item.at || !item.tween->isActive()) continue;
        // Passes only what the item's own clock lacks: at timeline 1.5, an item placed at 1.0 with
        // 0.2 elapsed gets 0.3.
        item.tween->advance(localTime - item.at - item.tween->elapsed_);
    }
}

}  // namespace engine
