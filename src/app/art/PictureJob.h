#pragma once

#include <cairo.h>

#include <functional>
#include <vector>

#include "app/art/ArtNames.h"

namespace art {

// One picture to draw: its name and size, and the drawing in its design units
// (origin at the top left, y down) on a transparent canvas.
struct PictureJob {
    PictureSpec spec;
    std::function<void(cairo_t*)> draw;
};

using PictureJobs = std::vector<PictureJob>;

// The families of pictures, each drawn in its own file.
PictureJobs glassPictures();       // glasses, their liquids and shines, spills, overflow
PictureJobs pitcherPictures();     // pitchers, their water, the falling stream frames
PictureJobs backgroundPictures();  // background and light patterns
PictureJobs brandPictures();       // title and logo
PictureJobs buttonPictures();      // button bases and icons
PictureJobs panelPictures();       // panels and the count-down ring
PictureJobs tutorialPictures();    // the three tutorial pages
PictureJobs badgePictures();       // too hot and too cold
PictureJobs promotionPictures();   // built-in promotional cards and the icon tile

}  // namespace art
