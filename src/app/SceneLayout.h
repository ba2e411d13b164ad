#pragma once

#include "engine/Math.h"

// Where things sit on the 800 x 1280 portrait canvas (origin at the centre,
// y up) and how big the glasses and pitchers are. A glass fills in area/3000 s
// of pouring, and the area follows from the glass object's own (unscaled)
// layout size, so these sizes are chosen for fills of about 2 to 4 s at the
// middle of each glass's size range; the stands' scales make them big on screen.
namespace app::layout {

// Unscaled layout size of each glass object (aspect of its picture).
inline constexpr engine::Vec2 kRectangleGlassSize{110, 154};  // ~3.0 s at mean size
inline constexpr engine::Vec2 kTrapeziumGlassSize{120, 141};  // ~3.0 s
inline constexpr engine::Vec2 kTriangleGlassSize{156, 212};   // ~2.5 s (a stemmed glass: liquid in its top 37.5 %)
inline constexpr engine::Vec2 kCylinderGlassSize{115, 216};   // ~3.0 s

// The glasses stand on a line near the bottom; the tallest (triangle at 1.5 x
// its height) still ends below the pitchers.
inline constexpr engine::Vec2 kGlassStandPos{0, -520};
inline constexpr float kGlassStandScale = 1.5f;

// Pitchers above the glass: each tilts its spout over the glass's middle.
inline constexpr engine::Vec2 kPitcherStandPos{0, 150};
inline constexpr float kPitcherStandScale = 1.5f;
inline constexpr engine::Vec2 kPitcherSize{140, 161};  // area 140 x 161 x 0.645 = ~14,500 units
inline constexpr float kPitcherOffsetX = 84;           // hot at -X, cold at +X
inline constexpr float kStreamTopY = 25;               // spout height at the starting tilt
inline constexpr engine::Vec2 kStreamSize{25, 300};

// Level details: panels docked at the screen's top corners.
inline constexpr float kDeetsY = 550;
inline constexpr engine::Vec2 kDeetsSize{330, 130};
inline constexpr float kDeetsHiddenX = 1008;
inline constexpr float kDeetsShownX = 408;
inline constexpr engine::Vec2 kBackButtonPos{0, 550};
inline constexpr engine::Vec2 kBackButtonSize{110, 110};

// Praise box and mix result, between the details and the pitchers.
inline constexpr engine::Vec2 kMessageBoxPos{0, 390};
inline constexpr engine::Vec2 kMessageBoxSize{440, 120};
// The mix result moves from (-800, -400) to (-220, -400) of its anchor, ending at (0, 270).
inline constexpr engine::Vec2 kMadResultAnchor{220, 670};

// Game-over panel, in the space the pitchers leave.
inline constexpr engine::Vec2 kGameOverTitlePos{0, 430};
inline constexpr engine::Vec2 kGameOverTextBgPos{0, 235};
inline constexpr engine::Vec2 kGameOverTextBgSize{400, 240};
inline constexpr engine::Vec2 kGameOverRestartPos{310, 235};
inline constexpr float kGameOverSideSize = 140;

// Home screen.
inline constexpr engine::Vec2 kTitlePos{0, 420};
inline constexpr engine::Vec2 kPlayPos{0, -140};
inline constexpr float kPlaySize = 220;
inline constexpr float kHomeRowY = -420;
inline constexpr float kHomeRowStep = 150;
inline constexpr float kHomeButtonSize = 120;

inline constexpr engine::Vec2 kCanvas{800, 1280};

}  // namespace app::layout
