#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace app {

// Keeps its object's image as opaque as a text that the screen controller fades:
// the game-over card comes and goes with the game-over title.
class FadeWithText : public engine::Component {
public:
    // The text whose alpha the image follows; set when the scene is built.
    const engine::Text* leader = nullptr;

    std::string typeName() const override { return "FadeWithText"; }

protected:
    // Takes the image of its own object.
    void awake() override;
    // Copies the leader's alpha onto the image.
    void update() override;

private:
    engine::Image* image_ = nullptr;
};

}  // namespace app
