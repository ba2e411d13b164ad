#include "scores/cellScript.h"

#include "engine/scene/Instantiate.h"
#include "engine/ui/Text.h"

std::unique_ptr<engine::Component> cellScript::clone() const {
    auto copy = std::make_unique<cellScript>();
    copy->playerNameText = playerNameText;
    copy->playerScoreText = playerScoreText;
    return copy;
}

void cellScript::remapReferences(const engine::CloneMap& map) {
    playerNameText = map.map(playerNameText);
    playerScoreText = map.map(playerScoreText);
}
