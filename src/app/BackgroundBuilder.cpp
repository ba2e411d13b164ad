/*
 * Sets up two centred image objects, the backdrop first and a translucent pattern after it, and
 * gives each a component that animates it.
 */
#include "app/BackgroundBuilder.h"

#include "app/SceneKit.h"
#include "app/SceneLayout.h"
#include "app/art/ArtNames.h"
#include "engine/Engine.h"
#include "ui/PattRotator.h"
#include "ui/colorTransitioner.h"

namespace app {

void buildBackground(engine::Engine& engine) {
    auto* bg = makeObject(engine, "background", nullptr, {0, 0}, layout::kCanvas);
    addImage(bg, picture(engine, art::kBackground.name), {1, 0.85f, 0.6f, 1});
    bg->addComponent<colorTransitioner>();

    const auto& first = art::kPatterns[0];
    auto* pattern = makeObject(engine, "backgroundPattern", nullptr, {0, 0}, {first.width, first.height});
    addImage(pattern, picture(engine, first.name), {1, 1, 1, 0.4f});
    auto* rotator = pattern->addComponent<PattRotator>();
    // Pictures that can't be had are left out, so the list may be shorter than the table and holds
    // no null entries.
    for (const auto& p : art::kPatterns)
        if (auto pic = picture(engine, p.name)) rotator->patt.push_back(pic);
}

}  // namespace app
