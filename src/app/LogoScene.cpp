/*
 * Fills the logo scene with two root objects: a white rectangle over the whole canvas and, made
 * after it, the logo at its picture's own size, which also carries the two loading components.
 */
#include "app/LogoScene.h"

#include "app/SceneKit.h"
#include "app/SceneLayout.h"
#include "app/art/ArtNames.h"
#include "engine/Engine.h"
#include "ui/LoadingHide.h"
#include "ui/LoadingLogo.h"

namespace app {

void buildLogoScene(engine::Engine& engine, engine::Scene&) {
    auto* bg = makeObject(engine, "logoBackground", nullptr, {0, 0}, layout::kCanvas);
    addImage(bg, nullptr, engine::Color::white());
    auto* logo = makeObject(engine, "logo", nullptr, {0, 0}, {art::kLogo.width, art::kLogo.height});
    addImage(logo, picture(engine, art::kLogo.name), engine::Color::white());
    logo->addComponent<LoadingLogo>();
    logo->addComponent<LoadingHide>();
}

}  // namespace app
