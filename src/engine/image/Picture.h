#pragma once

#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/image/ImageData.h"

namespace engine {

// A picture to draw: a named image (the whole of it) with its pivot at the centre.
struct Picture {
    std::string name;
    std::shared_ptr<const ImageData> image;
    Vec2 pivot{0.5f, 0.5f};

    int width() const { return image ? image->width : 0; }
    int height() const { return image ? image->height : 0; }
};

using PicturePtr = std::shared_ptr<const Picture>;

// Makes a picture from a decoded image; nullptr when the image is not valid.
PicturePtr makePicture(std::string name, ImageData image);

}  // namespace engine
