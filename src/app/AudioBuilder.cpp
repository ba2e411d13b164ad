/*
 * Creates objects of zero size at the origin that serve as carriers for a SoundSource, and hands
 * two of them to the screen controller. The pouring loop gets its clip here, while soundSystem is
 * left without one. The named sounds sit under one manager object.
 */
#include "app/AudioBuilder.h"

#include "app/SceneKit.h"
#include "app/art/ArtNames.h"
#include "engine/Engine.h"
#include "engine/sound/SoundSource.h"
#include "ui/SoundManager.h"
#include "ui/UIController.h"

namespace app {

namespace {

engine::SoundSource* source(engine::Engine& engine, const char* name, engine::SceneObject* parent) {
    return makeObject(engine, name, parent, {0, 0}, {0, 0})->addComponent<engine::SoundSource>();
}

}  // namespace

void buildAudio(engine::Engine& engine, UIController& ui) {
    ui.soundSystem = source(engine, "soundSystem", nullptr);

    auto* pour = source(engine, "effectSystem", nullptr);
    pour->clip = engine.resources().sound(art::kSoundPour);
    pour->loop = true;
    pour->playOnAwake = true;
    // The source plays from the moment it wakes, so volume 0 keeps the loop silent until something
    // raises it.
    pour->setVolume(0);
    ui.effectSystem = pour;

    // Sounds addressed by name: one child per sound, named after it.
    auto* manager = makeObject(engine, "SoundManager", nullptr, {0, 0}, {0, 0});
    manager->addComponent<SoundManager>();
    // The child names come from SoundManager's own constants, so a name changed there changes here
    // too.
    source(engine, SoundManager::SOUND_Button.c_str(), manager)->clip = engine.resources().sound(art::kSoundButton);
    source(engine, SoundManager::SOUND_Win.c_str(), manager)->clip = engine.resources().sound(art::kSoundGood);
    source(engine, SoundManager::SOUND_DropFail.c_str(), manager)->clip = engine.resources().sound(art::kSoundBad);
}

}  // namespace app
