#pragma once

#include "engine/scene/Component.h"

// Fills a spill image over one second when a glass runs over. Sits on the spill image's object.
class FillAnimation : public engine::Component {
public:
    // Shows the spill and starts filling it from now on.
    void Animate();

    std::string typeName() const override { return "FillAnimation"; }

protected:
    // Sets the fill fraction to the time since Animate during its first second.
    void update() override;

private:
    static constexpr float DURATION = 1.0f;
    float startTime = 0;
};
