#pragma once

#include "engine/scene/Component.h"

// A pitcher's level of water: tilts the pitcher further the emptier it gets and draws
// the water left inside it on child 0's image.
class Pitcher : public engine::Component {
public:
    // True for the hot pitcher, false for the cold one; set in the scene.
    bool isHot = false;

    // Level becomes (area x 0.8 - emptied) / area; emptied is the poured volume x 1.1.
    void SetVal(float emptied);
    // Current level of water, 1 = full (read by tests and the driver).
    float level() const { return val; }

    std::string typeName() const override { return "Pitcher"; }

protected:
    // Fixes the size measure and fills to 0.8.
    void start() override;
    // Turns the pitcher and sets the water image's fill from the level.
    void update() override;

private:
    float val = 0;
    float ratio = 0;
    float area = 0;
};
