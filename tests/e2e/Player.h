#pragma once

#include <string>

#include "e2e/DriverProcess.h"

namespace e2e {

// The promotion pop-up's picture container on the home screen.
inline constexpr const char* kPromotionPopUp = "homePanel/promoteDialog/appImageContainer";

// Ticks to hold in each phase of a level.
struct Pour {
    int hot = 0;
    int cold = 0;
};

// Pours for a level with glass area a and target hot share t.
// A full glass with the exact mix: wins 3 points (or 2 when the share cannot be hit closer than 0.02).
Pour winningPour(float area, float target);
// About half the glass, mixed right: "UnderFill".
Pour underFillPour(float area, float target);
// 1.08 x the glass: "OverFill" with the high spill.
Pour overFillPour(float area, float target);
// A full glass with far too little hot water: "Too Cold".
Pour tooColdPour(float area, float target);
// A full glass with far too much hot water: "Too Hot".
Pour tooHotPour(float area, float target);

// Plays the game through the driver the way a player does: taps, holds and lifts.
// Runs at 100 frames per second, so that three frames hold the pointer through exactly one 0.03-s tick.
class Player {
public:
    explicit Player(DriverProcess& game) : game_(game) {}

    // From launch to the home screen of the game scene (the logo scene lasts 0.2 s); closes the
    // promotion pop-up that later launches open over it.
    void reachHome();
    // Closes the promotion pop-up when it is open (its close control, then its 0.4 s exit).
    void closePromotion();
    // Presses Play; on the first launch also taps through the three tutorial pages.
    void play(bool firstLaunch);
    // Runs frames until the level takes input (1 s after a game starts or a level was won).
    void waitForLevel();
    // Holds for the hot ticks, lifts, holds for the cold ticks, lifts; the level is judged after it.
    void pour(const Pour& p);
    // Pours the winning amounts for the current level; returns the state after judging.
    nlohmann::json winLevel();
    // Loses `games` games in a row, each with a tiny pour, pressing Restart after each (every loss
    // is a break that asks for an ad); false when a Restart click was refused.
    bool loseAndRestart(int games);

    DriverProcess& game() { return game_; }

private:
    void hold(int ticks);
    DriverProcess& game_;
};

}  // namespace e2e
