/*
 * Takes a snapshot of the live GameManager as JSON, read anew on each call.
 */
#include "app/GameStateReport.h"

#include "gameplay/GameManager.h"
#include "platform/headless/SceneReport.h"

namespace app {

nlohmann::json gameStateReport() {
    const GameManager* gm = GameManager::Instance();
    // nullptr becomes JSON null, which a reader can tell from a controller whose values are all
    // zero.
    if (!gm) return nullptr;
    // May be null: shape is then null and area 0, while the other fields are still reported.
    const Container* c = gm->currentContainer;
    using headless::jsonNumber;
    return {
        {"levelNo", gm->levelNo},
        {"score", gm->score},
        {"highestLevelReached", gm->highestLevelReached},
        {"highestScoreReached", gm->highestScoreReached},
        {"containerComposition", jsonNumber(gm->containerComposition)},
        {"shape", c ? nlohmann::json(shapeName(c->shape)) : nlohmann::json(nullptr)},
        {"area", jsonNumber(c ? c->area : 0.0f)},
        {"isRunning", gm->isRunning},
        {"firstTime", gm->firstTime},
        {"isStarted", gm->isStarted},
        {"counter", gm->counter},
        {"hotValue", gm->hotValue},
        {"coldValue", gm->coldValue},
        {"endMessage", gm->endMessage},
    };
}

}  // namespace app
