#include "scores/ButtonParseLeaderBoard.h"

#include "engine/scene/SceneObject.h"
#include "scores/parseLoginScript.h"

void ButtonParseLeaderBoard::OnClicked() {
    if (!firstPlayPanal) return;
    firstPlayPanal->setActive(true);
    if (auto* login = firstPlayPanal->getComponent<parseLoginScript>()) login->Init();
}

void ButtonParseLeaderBoard::hideLeaderBoard() {
    if (leaderPanal) leaderPanal->setActive(false);
}
