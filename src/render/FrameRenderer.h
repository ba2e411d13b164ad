#pragma once

#include "engine/image/ImageData.h"
#include "render/DisplayList.h"
#include "render/FrameBuffer.h"
#include "render/Renderer.h"

namespace engine {
class Engine;
}

namespace render {

// The engine's current frame drawn into a frame buffer of its own: reads the
// scene into a display list, then draws it (only when it changed). What the
// desktop window, the headless screenshots and the benchmarks share.
class FrameRenderer {
public:
    // `font` must outlive it.
    explicit FrameRenderer(const Font& font) : renderer_(font) {}

    // Draws the frame at width x height pixels; false when it was already drawn so.
    bool render(engine::Engine& engine, int width, int height);
    // The pixels last drawn.
    const FrameBuffer& frame() const { return frame_; }
    // Draws the frame and returns it as a straight RGBA image.
    engine::ImageData capture(engine::Engine& engine, int width, int height);
    // The byte order of the frames drawn from now on (R, G, B, A unless set);
    // captures are R, G, B, A whatever it is.
    void setOrder(ChannelOrder order) { frame_.order = order; }
    // Draws the next frames into w x h pixels at `memory`, rows `strideWords`
    // words apart (a window's surface), starting with a full frame; a render
    // at another size goes back to a buffer of its own.
    void drawInto(std::uint32_t* memory, int w, int h, int strideWords) {
        frame_.useMemory(memory, w, h, strideWords);
        renderer_.invalidate();
    }
    // Makes the next render draw even when nothing changed.
    void invalidate() { renderer_.invalidate(); }

private:
    Renderer renderer_;
    DisplayList list_;
    FrameBuffer frame_;
};

}  // namespace render
