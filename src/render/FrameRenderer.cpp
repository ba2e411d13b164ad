/*
 * Passes the engine's scene through one reused display list to the renderer, and copies the frame
 * out for captures.
 */
#include "render/FrameRenderer.h"

#include "render/SceneReader.h"

namespace render {

bool FrameRenderer::render(engine::Engine& engine, int width, int height) {
    readFrame(engine, list_);
    return renderer_.draw(list_, frame_, width, height);
}

engine::ImageData FrameRenderer::capture(engine::Engine& engine, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    // The result can be ignored: false means frame_ already holds this picture.
    render(engine, width, height);
    return frame_.toImage();
}

}  // namespace render
