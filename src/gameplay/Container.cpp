/*
 * Draws a random size for one glass, works out the volume that fills it, and turns poured volumes
 * into the fill fraction of its liquid image. GenerateShape has to run before SetFillLevel,
 * because it sets the area that poured volumes are divided by. The fraction is kept in the image
 * itself, and GetFillLevel and GetFallLevel read it back from there.
 */
#include "gameplay/Container.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

Container::Container(engine::SceneObject* glassObj, Shape kind, float maxH, float minH, float maxW, float minW,
                     float ahr, float awr)
    : glassObject(glassObj),
      shape(kind),
      minimumHeight(minH),
      maximumHeight(maxH),
      minimumWidth(minW),
      maximumWidth(maxW),
      actualHeightRatio(ahr),
      actualWidthRatio(awr) {}

engine::Image* Container::fillImage() const {
    engine::SceneObject* fill = glassObject ? glassObject->child(0) : nullptr;
    return fill ? fill->getComponent<engine::Image>() : nullptr;
}

void Container::GenerateShape() {
    if (!glassObject) return;
    engine::Random& random = glassObject->engine().random();
    const float heightFactor = random.range(minimumHeight, maximumHeight);
    const float widthFactor = random.range(minimumWidth, maximumWidth);
    glassObject->localScale = {widthFactor, heightFactor, 1};
    width = widthFactor * (glassObject->size.x * actualWidthRatio);
    height = heightFactor * (glassObject->size.y * actualHeightRatio);
    if (engine::Image* fill = fillImage()) fill->setFillAmount(0);
    // Area reads width and height, so it comes after both are set.
    area = Area();
}

float Container::Area() const {
    switch (shape) {
        case Shape::RECTANGLE: return height * width;
        case Shape::TRIANGLE: return height * width * 0.5f;
        case Shape::TRAPEZIUM: return height * (width * 1.412f) * 0.5f;
        case Shape::CYLINDER: return height * width + width * width * -0.10730091f;
    }
    return 0;
}

void Container::SetFillLevel(float filled) {
    const float v = filled / area;
    float fraction = 0;
    switch (shape) {
        case Shape::RECTANGLE:
        case Shape::CYLINDER: fraction = v; break;
        // Volume grows with the square of the height here: a quarter of the volume reaches
        // sqrt(0.25) = half the height.
        case Shape::TRIANGLE: fraction = std::sqrt(v); break;
        // Blends the linear and the root rule; the weights add up to 3.427, so a full glass still
        // gives 1, and v = 0.25 gives about 0.32.
        case Shape::TRAPEZIUM: fraction = (v * 2.427f + std::sqrt(v)) / 3.427f; break;
    }
    if (engine::Image* fill = fillImage()) fill->setFillAmount(fraction);
}

float Container::GetFillLevel() const {
    engine::Image* fill = fillImage();
    return fill ? fill->fillAmount() : 0.0f;
}

float Container::GetFallLevel() const {
    const float level = GetFillLevel() * height;
    engine::Log::info(engine::numText(level));
    return level;
}

engine::Image* Container::GetHighSpill() const {
    engine::SceneObject* spill = glassObject ? glassObject->child(2) : nullptr;
    return spill ? spill->getComponent<engine::Image>() : nullptr;
}

engine::Image* Container::GetLowSpill() const {
    engine::SceneObject* spill = glassObject ? glassObject->child(3) : nullptr;
    return spill ? spill->getComponent<engine::Image>() : nullptr;
}
