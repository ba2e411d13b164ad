#pragma once

// The game scene with a level under way, for the benchmarks that measure a
// frame of play: natively (bench/*.cpp) and as WebAssembly (bench/frame/).
#include "app/Scenes.h"
#include "app/art/Art.h"
#include "engine/Engine.h"
#include "foundation/SettingsTable.h"
#include "gameplay/GameManager.h"

namespace bench {

// The game scene past the logo, a level started (not the first launch, so no tutorial).
struct PlayingGame {
    static constexpr int kFps = 60;
    engine::Engine eng;
    engine::FramePacer pacer{kFps};

    PlayingGame() {
        settings::registerTable();
        eng.store().setInt("soundState", 1);
        registerArt(eng.resources());
        app::registerScenes(eng);
        eng.loadScene(0);
        frames(30);  // the logo scene hands over to the game scene
        if (auto* play = eng.findObject("buttonPlay")) eng.clickObject(play);
        frames(70);  // the first level takes input after 1 s
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng.runFrame(pacer.nextFrameNs());
    }
    // Starts a fresh game when the last one ended, so that every measured frame pours.
    void keepPouring() {
        GameManager* gm = GameManager::Instance();
        if (gm && gm->isRunning) return;
        eng.input().setPointerDown(false);
        frames(2);
        if (gm) gm->StartGame();
        frames(70);
        eng.input().setPointerDown(true);
    }
};

}  // namespace bench
