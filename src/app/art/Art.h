#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Resources.h"

// File name of the picture pack in the assets folder: the pictures drawn at
// build time for the build that cannot draw them, and the font.
inline constexpr const char* kPicturePackFile = "tepora.pack";
// File name of the second pack beside it: the demo promotion pictures, which only
// the demo promotion list shows, so that a player's page never has to fetch them.
// It may be missing; the promotion then finds no picture and stays hidden.
inline constexpr const char* kDemoPicturePackFile = "tepora-demo.pack";
// Names of the pictures that go into the demo pack.
inline constexpr const char* kDemoPicturePrefix = "pad/";

// Where the desktop finds the font that texts are drawn in.
inline constexpr const char* kSystemFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Registers every picture and sound of app/art/ArtNames.h, and the font texts are
// drawn in (engine::kTextFontName), by name. The desktop draws the pictures and
// reads the installed font; the WebAssembly build loads both from the picture
// pack. Called once at start-up, before the scenes are built.
void registerArt(engine::Resources& resources);
// Whether a picture belongs in the demo pack rather than the main one.
inline bool isDemoPicture(std::string_view name) { return name.starts_with(kDemoPicturePrefix); }

// The desktop's art drawn on worker threads while the window starts, handed to
// the main thread in two steps: the pictures the first scene shows, then the
// rest. Only the main thread calls the steps; nothing is shared before them.
class ArtBuild {
public:
    // Starts drawing the pictures named in first, on one worker thread.
    explicit ArtBuild(std::vector<std::string> first = {});
    // Hands out no more work and waits for the pictures being drawn.
    ~ArtBuild();
    ArtBuild(const ArtBuild&) = delete;
    ArtBuild& operator=(const ArtBuild&) = delete;

    // Waits for the pictures named first and registers them.
    void registerFirst(engine::Resources& resources);
    // Lets the other pictures and the sounds be made, on a few threads (once
    // the first frame is up, which they would slow down).
    void drawRest();
    // Waits for everything (letting the rest be made) and registers it as registerArt() does.
    void registerAll(engine::Resources& resources);

private:
    struct Work;
    std::unique_ptr<Work> work_;
};
