#pragma once

// Names of the pictures and sounds that registerArt() puts into engine::Resources,
// with the design size (canvas units, canvas 800 x 1280) each picture is drawn for.
// Pictures are drawn at pixelScale pixels per unit: 2, so they stay sharp; the
// large smooth ones at 1 or 0.5 to keep start-up fast. Pictures meant to be tinted are white.

namespace art {

// One picture: its resource name and design size in canvas units.
struct PictureSpec {
    const char* name;
    float width;
    float height;
    float pixelScale = 2.0f;
};

// One glass kind: the body, the shine drawn over the liquid (child 1), and the
// liquid ("Fill", child 0). The liquid picture is the glass's inner space fully
// filled; its rectangle is the body's width x actualWidthRatio by height x
// actualHeightRatio, top-aligned with the body: centre at (0, fillCenterY)
// relative to the body's centre (pivot 0.5, 0.5). Fill method Vertical.
struct GlassArt {
    PictureSpec body;
    PictureSpec shine;
    PictureSpec fill;
    float fillCenterY;
};

// ---- glasses (white outline, soft shadow; liquid white, tinted by the game) ----
// At scale 1 each holds about 12,000 to 20,000 units (4 to 7 s of pouring).
inline constexpr GlassArt kRectangleGlass{{"glassRectangle", 150, 210},
                                          {"glassRectangleShine", 150, 210},
                                          {"glassRectangleFill", 150 * 0.794f, 210 * 0.812f},
                                          105 - 210 * 0.812f / 2};
inline constexpr GlassArt kTrapeziumGlass{{"glassTrapezium", 170, 200},
                                          {"glassTrapeziumShine", 170, 200},
                                          {"glassTrapeziumFill", 170 * 0.9f, 200 * 0.9f},
                                          100 - 200 * 0.9f / 2};
inline constexpr GlassArt kTriangleGlass{{"glassTriangle", 220, 300},
                                         {"glassTriangleShine", 220, 300},
                                         {"glassTriangleFill", 220, 300 * 0.375f},
                                         150 - 300 * 0.375f / 2};
inline constexpr GlassArt kCylinderGlass{{"glassCylinder", 160, 300},
                                         {"glassCylinderShine", 160, 300},
                                         {"glassCylinderFill", 160, 300 * 0.466f},
                                         150 - 300 * 0.466f / 2};

// Spills and overflow (white, tinted with the liquid colour). Children 2 and 3
// of a glass: puddles at its foot (centre y = -body height / 2 + 8), fill
// method Horizontal or Vertical. Child 4: liquid heaped over the rim, width
// = rim width, its lower third over the rim (centre y = body height / 2 + 14).
inline constexpr PictureSpec kSpillHigh{"spillHigh", 300, 70};
inline constexpr PictureSpec kSpillLow{"spillLow", 220, 46};
inline constexpr PictureSpec kOverflow{"overflow", 170, 60};

// ---- pitchers ----
// Hot: spout on the right (it tilts clockwise); cold: spout on the left.
// The water (child 0 of each pitcher, white, tinted, fill method Vertical)
// fills the body: size kPitcherWater, centre at (0, kPitcherWaterCenterY)
// relative to the pitcher's centre; the body is symmetric, so one picture
// serves both pitchers. At scale 1 a pitcher's area is 200 x 230 x 0.645.
inline constexpr PictureSpec kPitcherHot{"pitcherHot", 200, 230};
inline constexpr PictureSpec kPitcherCold{"pitcherCold", 200, 230};
inline constexpr PictureSpec kPitcherWater{"pitcherWater", 116, 178};
inline constexpr float kPitcherWaterCenterY = -16;
// Spout tip relative to the hot pitcher's centre (mirror x for the cold one).
inline constexpr float kPitcherSpoutX = 96;
inline constexpr float kPitcherSpoutY = 92;

// Falling stream frames (white, tinted), a wavy column; put the object's pivot
// at the top (0.5, 1) so the stretch keeps the top at the spout.
inline constexpr PictureSpec kStreamFrames[4]{{"stream0", 36, 420},
                                              {"stream1", 36, 420},
                                              {"stream2", 36, 420},
                                              {"stream3", 36, 420}};

// ---- background ----
// Full-screen, white with a soft vignette: tinted by colorTransitioner.
inline constexpr PictureSpec kBackground{"background", 800, 1280, 0.5f};
// Light patterns for PattRotator (white shapes on transparent), square and
// large enough to cover the canvas when turned at scale 0.9.
inline constexpr PictureSpec kPatterns[3]{{"patternRays", 1700, 1700, 0.35f},
                                          {"patternDots", 1700, 1700, 0.35f},
                                          {"patternRings", 1700, 1700, 0.35f}};

// ---- titles and logos ----
inline constexpr PictureSpec kTitle{"title", 600, 200};
inline constexpr PictureSpec kLogo{"logo", 420, 420, 1.0f};

// ---- buttons ----
// Round and pill bases: white face over a grey rim, tinted by the button's colour.
inline constexpr PictureSpec kButtonRound{"buttonRound", 220, 220};
inline constexpr PictureSpec kButtonPill{"buttonPill", 320, 110};
// Icons: white, on top of a base (about half the base's size).
inline constexpr PictureSpec kIconPlay{"iconPlay", 120, 120};
inline constexpr PictureSpec kIconSoundOn{"iconSoundOn", 120, 120};
inline constexpr PictureSpec kIconSoundOff{"iconSoundOff", 120, 120};
inline constexpr PictureSpec kIconHelp{"iconHelp", 120, 120};
inline constexpr PictureSpec kIconShare{"iconShare", 120, 120};
inline constexpr PictureSpec kIconLeaderboard{"iconLeaderboard", 120, 120};
inline constexpr PictureSpec kIconMoreGames{"iconMoreGames", 120, 120};
inline constexpr PictureSpec kIconBack{"iconBack", 120, 120};
inline constexpr PictureSpec kIconRestart{"iconRestart", 120, 120};
inline constexpr PictureSpec kIconClose{"iconClose", 120, 120};

// ---- panels (white rounded rectangles with a soft shadow, tintable) ----
inline constexpr PictureSpec kPanelDetail{"panelDetail", 360, 140};
inline constexpr PictureSpec kPanelMessage{"panelMessage", 520, 180};
inline constexpr PictureSpec kPanelGameOver{"panelGameOver", 680, 620, 1.0f};
inline constexpr PictureSpec kPanelDialog{"panelDialog", 660, 760, 1.0f};
// Ring for the continue dialog's count-down (fill method Radial360).
inline constexpr PictureSpec kCountdownRing{"countdownRing", 220, 220};

// ---- tutorial pages (full colour) ----
inline constexpr PictureSpec kTutorialHoldHot{"tutorialHoldHot", 600, 640, 1.0f};
inline constexpr PictureSpec kTutorialHoldCold{"tutorialHoldCold", 600, 640, 1.0f};
inline constexpr PictureSpec kTutorialLift{"tutorialLift", 600, 640, 1.0f};

// ---- the counter the glass stands on (white, translucent: the background's colour shows through) ----
// Its top face is the band from y 14 to 50; the glass's foot stands at y 32.
inline constexpr PictureSpec kCounter{"counter", 800, 240, 1.0f};
inline constexpr float kCounterStandY = 32;

// ---- game-over pictures (full colour, with their words) ----
inline constexpr PictureSpec kTooHot{"tooHot", 420, 260};
inline constexpr PictureSpec kTooCold{"tooCold", 420, 260};

// ---- cross-promotion (full colour) ----
// Built-in promotional pictures of the maker's other apps, each a finished card
// (title, a scene of the app, a call to action), in portrait and landscape
// forms. The built-in "pconfig" document names them without the "pad/" prefix.
inline constexpr PictureSpec kPadBubbleBayPortrait{"pad/bubblebay_p", 600, 900, 1.0f};
inline constexpr PictureSpec kPadBubbleBayLandscape{"pad/bubblebay_l", 900, 600, 1.0f};
inline constexpr PictureSpec kPadPaperKitesPortrait{"pad/paperkites_p", 600, 900, 1.0f};
inline constexpr PictureSpec kPadPaperKitesLandscape{"pad/paperkites_l", 900, 600, 1.0f};
inline constexpr PictureSpec kPadSproutGardenPortrait{"pad/sproutgarden_p", 600, 900, 1.0f};
inline constexpr PictureSpec kPadSproutGardenLandscape{"pad/sproutgarden_l", 900, 600, 1.0f};
// The white tile behind the promotion block's icon.
inline constexpr PictureSpec kPromoteIconFrame{"promoteIconFrame", 170, 170};

// Every picture, for registration and checks.
inline constexpr PictureSpec kAllPictures[]{
    kRectangleGlass.body, kRectangleGlass.shine, kRectangleGlass.fill,
    kTrapeziumGlass.body, kTrapeziumGlass.shine, kTrapeziumGlass.fill,
    kTriangleGlass.body,  kTriangleGlass.shine,  kTriangleGlass.fill,
    kCylinderGlass.body,  kCylinderGlass.shine,  kCylinderGlass.fill,
    kSpillHigh, kSpillLow, kOverflow,
    kPitcherHot, kPitcherCold, kPitcherWater,
    kStreamFrames[0], kStreamFrames[1], kStreamFrames[2], kStreamFrames[3],
    kBackground, kPatterns[0], kPatterns[1], kPatterns[2],
    kTitle, kLogo,
    kButtonRound, kButtonPill,
    kIconPlay, kIconSoundOn, kIconSoundOff, kIconHelp, kIconShare, kIconLeaderboard,
    kIconMoreGames, kIconBack, kIconRestart, kIconClose,
    kPanelDetail, kPanelMessage, kPanelGameOver, kPanelDialog, kCountdownRing,
    kTutorialHoldHot, kTutorialHoldCold, kTutorialLift,
    kTooHot, kTooCold,
    kCounter,
    kPadBubbleBayPortrait, kPadBubbleBayLandscape, kPadPaperKitesPortrait, kPadPaperKitesLandscape,
    kPadSproutGardenPortrait, kPadSproutGardenLandscape, kPromoteIconFrame,
};

// ---- sounds (mono, 16-bit, 44100 Hz) ----
inline constexpr const char* kSoundPour = "pour";      // running water, seamless ~2 s loop
inline constexpr const char* kSoundGood = "good";      // short bright chime
inline constexpr const char* kSoundBad = "bad";        // short low thud
inline constexpr const char* kSoundButton = "button";  // short click

// Every sound, for registration and checks.
inline constexpr const char* kAllSounds[]{kSoundPour, kSoundGood, kSoundBad, kSoundButton};

}  // namespace art
