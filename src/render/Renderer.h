#pragma once

#include "render/BarSideFade.h"
#include "render/DisplayList.h"
#include "render/Font.h"
#include "render/FrameBuffer.h"
#include "render/GlyphCache.h"
#include "render/LayoutCache.h"
#include "render/SampleCache.h"
#include "render/TextDraw.h"

namespace render {

// Draws display lists into frame buffers of any size: the 800 x 1280 design
// canvas as large as fits, centred, bars around it (black, or carrying the
// backdrop on); nothing else is drawn outside the canvas. Keeps the copies of pictures, glyphs and text layouts
// it made, and the last list it drew, so that an unchanged frame is not drawn
// again. No platform calls: every form of the game draws the same pixels.
class Renderer {
public:
    // `font` is the text font; it must outlive the renderer.
    explicit Renderer(const Font& font);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the list into the frame, made width x height pixels, in the
    // frame's channel order. False, with the frame left as it was, when the
    // list, the size and the order are those of the last draw into this frame.
    bool draw(const DisplayList& list, FrameBuffer& frame, int width, int height);
    // Makes the next draw happen even when nothing changed (a new frame buffer, an exposed window).
    void invalidate() { drawn_ = false; }

private:
    GlyphCache glyphs_;
    SampleCache samples_;
    LayoutCache layouts_;
    TextDraw texts_;
    BarSideFade barFade_;
    DisplayList last_;
    const FrameBuffer* lastFrame_ = nullptr;
    ChannelOrder lastOrder_ = ChannelOrder::Rgba;
    bool drawn_ = false;
};

}  // namespace render
