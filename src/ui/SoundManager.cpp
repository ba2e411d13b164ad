#include "ui/SoundManager.h"

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/sound/SoundSource.h"
#include "foundation/GamePreferences.h"

void SoundManager::InitOnAwake() {
    // The map holds plain pointers, so the children must live as long as it is used.
    audioDic.clear();
    for (int i = 0; i < object().childCount(); ++i) {
        engine::SceneObject* child = object().child(i);
        auto* source = child->getComponent<engine::SoundSource>();
        if (!source) continue;
        // The first child with a name keeps it; later ones are only logged.
        if (audioDic.count(child->name())) {
            engine::Log::error("two child have same name as :" + child->name());
            continue;
        }
        audioDic.emplace(child->name(), source);
    }
    if (dontDestroy) engine().dontDestroyOnLoad(&object());
}

void SoundManager::PlaySound(const std::string& soundName, bool play, bool loop) {
    SoundManager* manager = Instance();
    if (!manager || !GamePreferences::SoundOn()) return;
    manager->playSound(soundName, play, loop);
}

void SoundManager::playSound(const std::string& soundKey, bool play, bool loop) {
    auto it = audioDic.find(soundKey);
    // A name without a matching child is ignored.
    if (it == audioDic.end()) return;
    if (!play) {
        it->second->stop();
        return;
    }
    it->second->loop = loop;
    it->second->play();
}
