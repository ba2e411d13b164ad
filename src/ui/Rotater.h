#pragma once

#include "engine/scene/Component.h"

// Rocks its object about the Z axis on a sine curve (a wobble for titles and icons).
class Rotater : public engine::Component {
public:
    // Largest tilt either way, in degrees.
    float maxAngle = 15;
    // Rate at which timer runs; its sign flips at each end.
    float angleSpeed = 1;
    // Phase, kept between -30 and 30.
    float timer = 0;

    std::string typeName() const override { return "Rotater"; }

protected:
    // Advances the phase by the frame time and sets the tilt.
    void update() override;
};
