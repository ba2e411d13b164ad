#pragma once

#include "engine/base/Math.h"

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

// The glasses stand on a line in the lower half, big on screen; the tallest
// (triangle at 1.5 x its height) still ends below the pitchers.
inline constexpr engine::Vec2 kGlassStandPos{0, -530};
inline constexpr float kGlassStandScale = 2.1f;

// The counter under the glasses, its standing line on the glasses' foot; the
// level reached and the best score sit in two tags on its front face, left and
// right, clear of the glass.
inline constexpr float kCounterTagX = 262;
inline constexpr float kCounterTagY = -600;
inline constexpr engine::Vec2 kCounterTagSize{220, 66};

// Pitchers between the level details and the glass: at the starting tilt the
// spout sits over the glass's middle (x = 0), and the stream is stretched down
// to the liquid's bottom when it starts.
inline constexpr engine::Vec2 kPitcherStandPos{0, 320};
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

// Praise box and mix result, one group centred under the level details.
inline constexpr engine::Vec2 kMessageBoxPos{0, 372};
inline constexpr engine::Vec2 kMessageBoxSize{440, 120};
// Where the mix result comes to rest, right under the praise box.
inline constexpr engine::Vec2 kMadResultRest{0, 270};
// The controller moves the mix result from (-800, -400) to (-220, -400) of this
// anchor, so the anchor sits that far from its resting place.
inline constexpr engine::Vec2 kMadResultAnchor{kMadResultRest.x + 220, kMadResultRest.y + 400};

// Game-over card (the panel picture's size) at the centre, below the level
// details; the rest is placed on it. The card's face is plain white above
// its lower 40 %, where the reason's picture (or, with no picture, its plain
// rectangle) has to stay.
inline constexpr engine::Vec2 kGameOverCardPos{0, 20};
inline constexpr engine::Vec2 kGameOverCardSize{680, 620};
inline constexpr engine::Vec2 kGameOverTitlePos{0, 236};
// The reason's picture (too hot / too cold, 420 x 260 drawn at 2/3) with the
// made share in a row above it, both placed from the picture's centre.
inline constexpr engine::Vec2 kGameOverTextBgPos{0, 30};
inline constexpr engine::Vec2 kGameOverTextBgSize{280, 173};
// The mix row: the caption ends just left of the centre and the share sits
// centred in a chip of fixed width right of it, so 0 % to 100 % all read as
// one row without the caption moving.
inline constexpr float kGameOverMixRowY = 135;
inline constexpr float kGameOverCaptionRight = -12;
inline constexpr engine::Vec2 kGameOverChipPos{94, 135};
inline constexpr engine::Vec2 kGameOverChipSize{190, 78};
inline constexpr engine::Vec2 kGameOverRestartPos{0, -180};
inline constexpr float kGameOverRestartSize = 120;
// The best score and the level reached, in tiles either side of the restart button.
inline constexpr float kGameOverStatsX = 200;
inline constexpr engine::Vec2 kGameOverStatsTileSize{200, 120};

// Home screen.
inline constexpr engine::Vec2 kTitlePos{0, 420};
inline constexpr engine::Vec2 kPlayPos{0, -140};
inline constexpr float kPlaySize = 220;
inline constexpr float kHomeRowY = -420;
inline constexpr float kHomeRowStep = 150;
inline constexpr float kHomeButtonSize = 120;

// Dialogs: the card (the panel picture's size) and the pill buttons on it.
inline constexpr engine::Vec2 kDialogCardSize{660, 760};
inline constexpr engine::Vec2 kPillButtonSize{300, 90};

inline constexpr engine::Vec2 kCanvas{800, 1280};

}  // namespace app::layout
