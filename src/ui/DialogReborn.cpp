/*
 * Runs a timed offer on two separate clocks that both start in onEnable(). The sequence lowers the
 * whole-second counter for the text, while update() lowers a float each frame for a smooth fill
 * and counts off the delay of the No Thanks button. Showing the dialog again resets all three
 * values.
 */
#include "ui/DialogReborn.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void DialogReborn::awake() {
    if (_continueBtn) _continueBtn->addListener([this] { ContinuePress(); });
    if (_noThanksBtn) {
        _noThanksBtn->addListener([this] { NoThanksPress(); });
        _noThanksBtn->object().setActive(false);
    }
}

void DialogReborn::onEnable() {
    _countDownTime1 = kCountDownSeconds;
    _countDownTime2 = static_cast<float>(kCountDownSeconds);
    _delayNoThanks = kNoThanksDelay;
    if (_noThanksBtn) _noThanksBtn->object().setActive(false);
    // A sequence left from an earlier showing would lower the same counter too, making it fall
    // twice as fast.
    stopAllSequences();
    startSequence(CountDownCo());
}

void DialogReborn::update() {
    const float dt = engine().clock().deltaTime();
    _delayNoThanks -= dt;
    if (_delayNoThanks <= 0) ShowNoThanksButton();
    if (_countDownTime2 > 0) {
        _countDownTime2 -= dt;
        // Half the time, 3.5 of 7 s, gives a fill of 0.5. The last step can take the time below 0,
        // which the clamp turns into an empty fill.
        if (_fillAmountCounter)
            _fillAmountCounter->setFillAmount(std::clamp(_countDownTime2 / kCountDownSeconds, 0.0f, 1.0f));
    }
}

engine::Sequence DialogReborn::CountDownCo() {
    while (_countDownTime1 > 0) {
        // The wait comes before the step, so the first text written is "6", after one second, and
        // the last is "0".
        co_await engine::WaitSeconds{1.0};
        --_countDownTime1;
        if (_countdownText) _countdownText->text = std::to_string(_countDownTime1);
    }
}

void DialogReborn::ContinuePress() { object().setActive(false); }

void DialogReborn::NoThanksPress() {}

void DialogReborn::ShowNoThanksButton() {
    if (_noThanksBtn) _noThanksBtn->object().setActive(true);
}
