#pragma once

#include "engine/Component.h"
#include "engine/Sequence.h"

// In the logo scene: loads the game scene (number 1) 0.2 s after the scene starts.
class LoadingLogo : public engine::Component {
public:
    std::string typeName() const override { return "LoadingLogo"; }

protected:
    void start() override;

private:
    engine::Sequence LoadGame();
};
