#pragma once

#include "engine/time/AnimationClip.h"

// The animation clips that the screen controller and the level controller play
// by name, each made for the object whose player holds it.
namespace app::clips {

// Object names the clips drive (children of the animated object).
inline constexpr const char* kHomeMenu = "homeMenu";  // child 0 of homePanel
inline constexpr const char* kPlayArea = "playArea";  // glasses and pitchers under gameElements

// homePanel: the menu goes at once when a game starts, and pops back at home.
engine::AnimationClipPtr homePanelAnimationHomeToGame();
engine::AnimationClipPtr homePanelAnimationGameToHome();
engine::AnimationClipPtr restartGame();
// gameElements: the play area fades in and out; at game over it dims after the spill.
engine::AnimationClipPtr gamesPanelAnimationHomeToGame();
engine::AnimationClipPtr gamesPanelAnimationGameToHome();
engine::AnimationClipPtr gamesPanelAnimationGameToHome1();
// messageBox: pops up and shrinks away.
engine::AnimationClipPtr popUp();
engine::AnimationClipPtr popDown();
// deetsPanel: a short bump of the score.
engine::AnimationClipPtr scoreIncrease();

}  // namespace app::clips
