#pragma once

#include <cstdint>
#include <memory>

#include "platform/browser/PageAudio.h"
#include "platform/browser/PageFrame.h"
#include "platform/browser/PageInput.h"
#include "platform/common/PlatformBackends.h"

namespace engine {
class Engine;
}

namespace platform::browser {

// The game running in the browser page: the page calls frame() on each
// animation frame with the time since the last one, and feeds input between
// frames. Sound goes to the page's WebAudio, addresses open in new tabs, and
// the host, ads and game services are the desktop's simulated ones with the
// page's host. Made after the scenes are registered; loads scene 0.
class PageApp {
public:
    PageApp(engine::Engine& engine, const common::PlatformConfigs& configs);
    ~PageApp();
    PageApp(const PageApp&) = delete;
    PageApp& operator=(const PageApp&) = delete;

    // Runs one frame of dtMs milliseconds (cut to 0.1 s, so that a tab left in
    // the background does not jump ahead) and draws it. False once the game
    // has quit by itself; its quit steps have run and the store is written then.
    bool frame(double dtMs);
    // True when the last frame drew pixels that differ from the one before.
    bool redrawn() const { return redrawn_; }
    // Makes the frame width x height pixels.
    void resize(int width, int height);
    // Whether the browser says the network can be reached.
    void setOnline(bool online);
    // True when a point of the frame lies on an input field (the page then shows
    // the keyboard within the same touch, as phones require).
    bool fieldAt(float x, float y);
    // True while an input field has the focus.
    bool textWanted();

    PageInput& input() { return input_; }
    const PageFrame& picture() const { return frame_; }
    engine::Engine& engine() { return engine_; }

private:
    engine::Engine& engine_;
    PageInput input_;
    PageFrame frame_;
    PageAudio audio_;
    std::unique_ptr<common::PlatformBackends> backends_;
    std::int64_t frames_ = 0;
    bool ended_ = false;
    bool redrawn_ = false;
};

}  // namespace platform::browser
