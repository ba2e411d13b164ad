/*
 * Moves a valid image into a shared, read-only picture, so that its pixels are not copied.
 */
#include "engine/image/Picture.h"

namespace engine {

PicturePtr makePicture(std::string name, ImageData image) {
    if (!image.valid()) return nullptr;
    auto p = std::make_shared<Picture>();
    p->name = std::move(name);
    p->image = std::make_shared<const ImageData>(std::move(image));
    return p;
}

}  // namespace engine
