#include "app/PitcherBuilder.h"

#include <string>

#include "app/SceneKit.h"
#include "app/SceneLayout.h"
#include "app/art/ArtNames.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "gameplay/FallAnimation.h"
#include "gameplay/Pitcher.h"

namespace app {

namespace {

// Stream frames hang from the spout (pivot at their top) and are stretched down to the glass.
void addStream(engine::Engine& engine, engine::SceneObject* holder, FallAnimation* fall, const std::string& prefix,
               engine::Color water) {
    int i = 0;
    for (const auto& frame : art::kStreamFrames) {
        auto* f = makeObject(engine, prefix + "Stream" + std::to_string(i++), holder, {0, layout::kStreamTopY},
                             layout::kStreamSize);
        f->pivot = {0.5f, 1};
        addImage(f, picture(engine, frame.name), water);
        f->setActive(false);
        fall->animImages.push_back(f);
    }
}

}  // namespace

PitcherParts buildPitcher(engine::Engine& engine, engine::SceneObject* stand, bool hot) {
    const std::string prefix = hot ? "hot" : "cold";
    const engine::Color water = hot ? colors::kHot : colors::kCold;
    const art::PictureSpec& body = hot ? art::kPitcherHot : art::kPitcherCold;

    auto* holder = makeObject(engine, prefix + "PitcherHolder", stand, {0, 0}, layout::kPitcherSize);
    auto* fall = holder->addComponent<FallAnimation>();
    // Frames first, so that the pitcher is drawn over the top of its stream.
    addStream(engine, holder, fall, prefix, water);

    const float x = hot ? -layout::kPitcherOffsetX : layout::kPitcherOffsetX;
    auto* pitcher = makeObject(engine, prefix + "Pitcher", holder, {x, 0}, layout::kPitcherSize);
    addImage(pitcher, picture(engine, body.name), engine::Color::white());
    pitcher->addComponent<Pitcher>()->isHot = hot;

    // The water inside (child 0 of the pitcher), in the body's proportions of the picture.
    const float k = layout::kPitcherSize.x / body.width;
    auto* inside = makeObject(engine, prefix + "PitcherWater", pitcher, {0, art::kPitcherWaterCenterY * k},
                              {art::kPitcherWater.width * k, art::kPitcherWater.height * k});
    auto* img = addImage(inside, picture(engine, art::kPitcherWater.name), water);
    img->fillMethod = engine::FillMethod::Vertical;
    return {holder, pitcher};
}

}  // namespace app
