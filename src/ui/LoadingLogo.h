#pragma once

#include "engine/scene/Component.h"
#include "engine/time/Sequence.h"

// In the logo scene: loads the game scene (number 1) 0.2 s after the scene starts.
class LoadingLogo : public engine::Component {
public:
    std::string typeName() const override { return "LoadingLogo"; }

protected:
    void start() override;

private:
    engine::Sequence LoadGame();
};
