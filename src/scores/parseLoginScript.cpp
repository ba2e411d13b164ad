#include "scores/parseLoginScript.h"

#include <string>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "foundation/StoreKeys.h"
#include "scores/leaderBoardUIControl.h"

namespace {
constexpr const char* kPlayerName = StoreKeys::PLAYER_NAME;
}

void parseLoginScript::Init() {
    if (status) status->setActive(false);
    if (HUD) HUD->setActive(false);
    if (button) button->setActive(true);

    engine::SettingsStore& store = engine().store();
    const bool named = store.hasKey(kPlayerName);
    const std::string stored = store.getString(kPlayerName);
    auto proposal = [this] { return "Player" + std::to_string(engine().random().range(1000, 10000)); };
    engine::Log::info("======= " + stored + "  " + (named ? stored : proposal()));
    if (!nameInput) return;
    nameInput->setText(draft_ ? *draft_ : named ? stored : proposal());
    nameInput->focus();
}

void parseLoginScript::Dismiss() {
    if (nameInput) draft_ = nameInput->text;
    releaseField();
    object().setActive(false);
}

void parseLoginScript::releaseField() {
    if (nameInput) nameInput->focused = false;
}

void parseLoginScript::setFirstPlay() {
    engine::SettingsStore& store = engine().store();
    store.setString(kPlayerName, nameInput ? nameInput->text : std::string());
    store.save();
    engine::Log::info("======= " + store.getString(kPlayerName));
    draft_.reset();
    releaseField();
    object().setActive(false);
    if (leaderPanal) leaderPanal->setActive(true);
    if (auto* list = leaderContent ? leaderContent->getComponent<leaderBoardUIControl>() : nullptr) list->Init();
}
