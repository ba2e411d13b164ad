#pragma once

#include "gameplay/Shape.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

// One kind of glass: its shape, the ranges its size is drawn from each level, and the
// part of its picture that holds liquid. Plain object, bound to one glass object whose
// child 0 is the liquid image "Fill", child 2 the high spill and child 3 the low spill.
// Random sizes come from the glass object's engine.
class Container {
public:
    // Stores the glass object, its shape, the height and width factor ranges and the liquid ratios.
    Container(engine::SceneObject* glassObject, Shape shape, float maxH, float minH, float maxW, float minW,
              float ahr, float awr);

    // The glass object this container draws into.
    engine::SceneObject* glassObject;
    // Selects the area formula and the fill rule.
    Shape shape;

private:
    float minimumHeight;
    float maximumHeight;
    float minimumWidth;
    float maximumWidth;

public:
    // Share of the picture's height that holds liquid, counted from the top.
    float actualHeightRatio;
    // Share of the picture's width that holds liquid.
    float actualWidthRatio;
    // Fillable height of the current glass, in layout units.
    float height = 0;
    // Fillable width of the current glass, in layout units.
    float width = 0;
    // Volume that fills the current glass to the brim.
    float area = 0;

    // Draws a new size, scales the glass object, empties the liquid and sets width, height and area.
    void GenerateShape();
    // Sets the liquid image's fill fraction for a poured volume.
    void SetFillLevel(float filled);
    // The liquid image's current fill fraction (0..1).
    float GetFillLevel() const;
    // Fill fraction x height; also written to the log.
    float GetFallLevel() const;
    // The high spill image (child 2), nullptr when missing.
    engine::Image* GetHighSpill() const;
    // The low spill image (child 3), nullptr when missing.
    engine::Image* GetLowSpill() const;

private:
    // Area of the current size by shape.
    float Area() const;
    // The liquid image (child 0), nullptr when missing.
    engine::Image* fillImage() const;
};
