/*
 * Turns a level's glass area and target hot share into numbers of ticks to hold, and plays them
 * through the driver as presses, frames and releases. The pour functions only calculate; Player
 * sends the commands. A level goes from waitForLevel through reading the state to pour, and play
 * must have run before, because hold counts three frames per tick at the rate play sets.
 */
#include "e2e/Player.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace e2e {

namespace {

constexpr float kTickVolume = 90;  // one held tick: 0.03 s x 3000 units per second

// Splits the ticks by the hot share, with at least one tick on each side so that both phases
// happen; total must be 2 or more. 33 ticks at 0.5 give 17 hot and 16 cold.
Pour mixed(int total, float share) {
    int hot = std::clamp(static_cast<int>(std::lround(share * static_cast<float>(total))), 1, total - 1);
    return {hot, total - hot};
}

// Rounds to the nearest tick, so the volume is off by at most 45: 0.99 of an area of 3000 is 2970,
// exactly 33 ticks.
int ticksFor(float volume) { return static_cast<int>(std::lround(volume / kTickVolume)); }

}  // namespace

Pour winningPour(float area, float target) {
    // 0.99 x area sits inside the fill-point window (0.96, 1.02) whatever the rounding.
    return mixed(ticksFor(0.99f * area), target);
}

Pour underFillPour(float area, float target) { return mixed(ticksFor(0.5f * area), target); }

Pour overFillPour(float area, float target) { return mixed(ticksFor(1.08f * area), target); }

// Rounding down keeps the share at least 0.1 below the target, unless the one-tick minimum
// applies: 33 ticks at 0.5 give 13 hot and 20 cold.
Pour tooColdPour(float area, float target) {
    int total = ticksFor(0.99f * area);
    int hot = std::max(1, static_cast<int>(std::floor((target - 0.1f) * static_cast<float>(total))));
    return {hot, total - hot};
}

Pour tooHotPour(float area, float target) {
    int total = ticksFor(0.99f * area);
    int hot = std::min(total - 1, static_cast<int>(std::ceil((target + 0.1f) * static_cast<float>(total))));
    return {hot, total - hot};
}

void Player::reachHome() {
    game_.send("frames 30");
    ASSERT_TRUE(game_.object("GameController").is_object());
    closePromotion();
}

void Player::closePromotion() {
    if (!game_.object(kPromotionPopUp).value("active", false)) return;
    game_.send("click " + std::string(kPromotionPopUp) + "/appImage/closeImage");
    game_.send("step 0.5");
}

void Player::play(bool firstLaunch) {
    ASSERT_EQ(game_.send("click buttonPlay").value("ok", false), true);
    if (firstLaunch)
        for (int page = 0; page < 3; ++page) game_.send("tap");
    game_.send("fps 100");
}

void Player::waitForLevel() {
    // At most 300 frames, 3 s at 100 per second, against a wait of 1 s.
    for (int i = 0; i < 30; ++i) {
        auto s = game_.state();
        if (s.value("isRunning", false)) return;
        game_.send("frames 10");
    }
    FAIL() << "the level never took input";
}

void Player::hold(int ticks) {
    game_.send("press");
    game_.send("frames " + std::to_string(3 * ticks));
    game_.send("release");
    // The next tick sees the finger lifted and ends the pour.
    game_.send("frames 3");
}

void Player::pour(const Pour& p) {
    hold(p.hot);
    hold(p.cold);
}

nlohmann::json Player::winLevel() {
    waitForLevel();
    auto s = game_.state();
    pour(winningPour(s["area"].get<float>(), s["containerComposition"].get<float>()));
    return game_.state();
}

bool Player::loseAndRestart(int games) {
    bool allAccepted = true;
    for (int lost = 0; lost < games; ++lost) {
        waitForLevel();
        pour({1, 1});
        game_.send("step 0.5");
        // The click stands left of && so that it is sent even after an earlier refusal.
        allAccepted = game_.send("click gameOverRestart")["ok"] == true && allAccepted;
    }
    return allAccepted;
}

}  // namespace e2e
