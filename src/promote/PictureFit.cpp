/*
 * Sizes a promotion picture to its screen or canvas while keeping its proportions. fitPicture
 * takes the area from referenceArea, the aspect from the sprite's pixels and the size from
 * fitSize, then writes it to the image's object.
 */
#include "promote/PictureFit.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "promote/PromoteSettings.h"

namespace promote {

engine::Vec2 referenceArea(const engine::SceneObject* canvasObject, engine::Vec2 screenSize) {
    if (canvasObject) return canvasObject->size;
    return screenSize.x > screenSize.y ? engine::Vec2{1200, 800} : engine::Vec2{800, 1280};
}

// For a square picture, an 800 x 1280 area gives 640 x 640. A 1200 x 800 area starts at 960 x 960,
// and the height cap brings it to 720 x 720.
engine::Vec2 fitSize(float aspect, engine::Vec2 area) {
    const float W = area.x, H = area.y;
    const bool wider = aspect > W / H;
    float w = 0, h = 0;
    // One side takes 0.8 of the area, the other follows the aspect; the 0.9 caps keep it inside.
    if ((W < H) == wider) {
        w = 0.8f * W;
        h = w / aspect;
    } else {
        h = 0.8f * H;
        w = aspect * h;
    }
    if (w > 0.9f * W) {
        w = 0.9f * W;
        h = w / aspect;
    }
    // This cap only shrinks the width, so the one above still holds.
    if (h > 0.9f * H) {
        h = 0.9f * H;
        w = aspect * h;
    }
    return {w, h};
}

void fitPicture(engine::Image& image, const engine::SceneObject* canvasObject, engine::Vec2 screenSize) {
    // The aspect divides by the height; without a usable sprite the old size stays.
    if (!image.sprite || image.sprite->height() <= 0) return;
    const engine::Vec2 area = referenceArea(canvasObject, screenSize);
    const float aspect = static_cast<float>(image.sprite->width()) / static_cast<float>(image.sprite->height());
    const engine::Vec2 size = fitSize(aspect, area);
    engine::Log::info(TAG + " recalc border: " + engine::numText(area.x) + "  " + engine::numText(size.x) + "  " +
                      engine::numText(size.y));
    image.object().size = size;
}

}  // namespace promote
