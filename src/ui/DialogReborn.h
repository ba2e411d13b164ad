#pragma once

#include "engine/scene/Component.h"
#include "engine/time/Sequence.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// A continue offer with a count-down: each time it is shown a circular fill
// drains over 7 s, a counter steps down once a second, and No Thanks comes up
// after 3 s. Continue closes it; what else the buttons do is bound in the scene.
class DialogReborn : public engine::Component {
public:
    // Scene references (set when the scene is built, before it wakes).
    engine::Image* _fillAmountCounter = nullptr;  // the draining fill (Radial360)
    engine::Text* _countdownText = nullptr;       // whole seconds left; may be unset
    engine::Button* _continueBtn = nullptr;
    engine::Button* _noThanksBtn = nullptr;

    std::string typeName() const override { return "DialogReborn"; }

protected:
    // Binds the buttons and hides No Thanks.
    void awake() override;
    // Restarts the count-down from 7 s.
    void onEnable() override;
    // No Thanks after 3 s; drains the fill.
    void update() override;

private:
    static constexpr int kCountDownSeconds = 7;
    static constexpr float kNoThanksDelay = 3.0f;

    void ContinuePress();
    void NoThanksPress();
    void ShowNoThanksButton();
    // Steps the counter down once a second until it reaches 0.
    engine::Sequence CountDownCo();

    int _countDownTime1 = 0;
    float _countDownTime2 = 0;
    float _delayNoThanks = 0;
};
