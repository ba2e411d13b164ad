#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

// The falling stream under a pitcher: a loop of frames, one every 0.1 s, stretched so
// that the stream ends at the lowest point of the current glass's liquid space.
// Sits on the pitcher holder.
class FallAnimation : public engine::Component {
public:
    // Seconds per frame.
    static constexpr float DURATION = 0.1f;

    // The frames of the stream; frame 0 is measured for the stretch. Set in the scene.
    std::vector<engine::SceneObject*> animImages;
    // True while the stream plays.
    bool isRunning = false;

    // One frame step of the repeated call: shows the next frame while running.
    void MyUpdate();
    // Resets the frames' scale, stretches them to the current glass and starts playing.
    void StartAnimation();
    // Hides every frame and stops playing; the frame index is kept.
    void StopAnimation();
    // Index of the frame on show (for tests and the driver).
    int frameIndex() const { return counter; }

    std::string typeName() const override { return "FallAnimation"; }

protected:
    // Begins the 0.1-s repeated call.
    void start() override;

private:
    // Stretches every frame so its lower edge meets the liquid space's bottom.
    void CalibrateHeight();

    int counter = 0;
};
