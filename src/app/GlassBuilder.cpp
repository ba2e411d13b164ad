/*
 * Builds one glass from its spec: the body picture, with liquid, shine, two puddles and an
 * overflow as children. The glass's pivot is on its lower edge, so a child's y is its height above
 * the foot. Children are found by index, so the order of the calls in buildGlass must not change.
 */
#include "app/GlassBuilder.h"

#include "app/SceneKit.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "gameplay/FillAnimation.h"
#include "gameplay/glassColorController.h"

namespace app {

namespace {

// The liquid: the inner space, top-aligned with the glass picture.
void addFill(engine::Engine& engine, engine::SceneObject* glass, const GlassSpec& s, engine::Color liquid) {
    engine::Vec2 size{s.size.x * s.actualWidthRatio, s.size.y * s.actualHeightRatio};
    // The centre is set half the liquid's height below the glass's top. With a glass 400 high and
    // a ratio of 0.812, the liquid is 324.8 high, centred at 237.6, and runs from 75.2 up to 400.
    auto* fill = makeObject(engine, "Fill", glass, {0, s.size.y - size.y / 2}, size);
    auto* img = addImage(fill, picture(engine, s.art.fill.name), liquid);
    img->fillMethod = engine::FillMethod::Vertical;
    img->setFillAmount(0);
    fill->addComponent<glassColorController>();
}

// A puddle at the glass's foot, filled over a second when the glass runs over.
void addSpill(engine::Engine& engine, engine::SceneObject* glass, const std::string& name,
              const art::PictureSpec& pic, float widthShare, engine::Color liquid) {
    const float w = glass->size.x * widthShare;
    const float h = w * pic.height / pic.width;
    // Centred a quarter of its height above the foot, the puddle reaches h/4 below the foot and
    // 3h/4 above it.
    auto* spill = makeObject(engine, name, glass, {0, h * 0.25f}, {w, h});
    auto* img = addImage(spill, picture(engine, pic.name), liquid);
    img->fillMethod = engine::FillMethod::Vertical;
    img->setFillAmount(0);
    spill->addComponent<FillAnimation>();
    spill->setActive(false);
}

// Liquid heaped over the rim, its lower third over the rim.
void addOverflow(engine::Engine& engine, engine::SceneObject* glass, const std::string& name, engine::Color liquid) {
    const float w = glass->size.x;
    const float h = w * art::kOverflow.height / art::kOverflow.width;
    // With h at 90 the centre is 15 above the rim, so the picture runs from 30 below the rim to 60
    // above it.
    auto* over = makeObject(engine, name, glass, {0, glass->size.y + h / 6}, {w, h});
    addImage(over, picture(engine, art::kOverflow.name), liquid);
    over->setActive(false);
}

}  // namespace

engine::SceneObject* buildGlass(engine::Engine& engine, engine::SceneObject* stand, const GlassSpec& spec,
                                engine::Color liquid) {
    auto* glass = makeObject(engine, spec.name, stand, {0, 0}, spec.size);
    glass->pivot = {0.5f, 0};
    addImage(glass, picture(engine, spec.art.body.name), colors::kGlass);

    addFill(engine, glass, spec, liquid);
    auto* shine = makeObject(engine, spec.name + "Shine", glass, {0, spec.size.y / 2}, spec.size);
    addImage(shine, picture(engine, spec.art.shine.name), engine::Color::white());
    addSpill(engine, glass, spec.name + "HighSpill", art::kSpillHigh, spec.spillWidth, liquid);
    addSpill(engine, glass, spec.name + "LowSpill", art::kSpillLow, spec.spillWidth * 0.75f, liquid);
    addOverflow(engine, glass, spec.name + "Overflow", liquid);

    glass->setActive(false);
    return glass;
}

}  // namespace app
