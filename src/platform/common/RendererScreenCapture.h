#pragma once

#include "engine/platform/ScreenCapture.h"

namespace engine {
class Engine;
}

namespace platform::common {

// Screen capture through the offscreen renderer: the same pixels on the
// desktop and headless.
class RendererScreenCapture : public engine::ScreenCapture {
public:
    explicit RendererScreenCapture(engine::Engine& engine) : engine_(engine) {}
    bool captureToFile(const std::filesystem::path& file) override;

private:
    engine::Engine& engine_;
};

}  // namespace platform::common
