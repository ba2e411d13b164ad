#pragma once

#include <array>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/time/Sequence.h"

namespace engine {
class Image;
}

// Swings the colour of the background image on its own object back and forth
// between the two colours of a palette: 5 s for the first blend, then 15 s each way.
class colorTransitioner : public engine::Component {
public:
    using Palette = std::array<engine::Color, 2>;

    static constexpr float MAX_COLOR_THRESHOLD = 1.0f;
    static constexpr float MIN_COLOR_THRESHOLD = 0.4f;
    static constexpr float TRANSPARENCY = 1.0f;

    // The three palettes; only yellow (light red <-> pale yellow) is used.
    Palette red{{{MAX_COLOR_THRESHOLD, 0, 0, TRANSPARENCY}, {MIN_COLOR_THRESHOLD, 0, 0, TRANSPARENCY}}};
    Palette blue{{{0, 0, MAX_COLOR_THRESHOLD, TRANSPARENCY}, {0, 0, MIN_COLOR_THRESHOLD, TRANSPARENCY}}};
    Palette yellow{{{MAX_COLOR_THRESHOLD, MIN_COLOR_THRESHOLD, MIN_COLOR_THRESHOLD, TRANSPARENCY},
                    {MAX_COLOR_THRESHOLD, MAX_COLOR_THRESHOLD, MIN_COLOR_THRESHOLD, TRANSPARENCY}}};
    // red, blue, yellow (indices 0, 1, 2), filled at scene start.
    std::vector<Palette> colors;
    // Index of the palette in use.
    int targetBackground = 0;
    // The two colours of the palette in use.
    engine::Color color1;
    engine::Color color2;
    // The image on the same object, whose colour is driven.
    engine::Image* backgroundPanelImage = nullptr;

    std::string typeName() const override { return "colorTransitioner"; }

protected:
    // Picks the palette and begins the first blend.
    void start() override;

private:
    // Blends image's colour from -> to over duration seconds of game time, one
    // step per frame, then begins the blend back over 15 s.
    engine::Sequence ChangeColor(engine::Image* image, engine::Color from, engine::Color to, float duration);
};
