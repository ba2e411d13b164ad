#pragma once

#include "app/Scenes.h"
#include "app/art/Art.h"
#include "services/ServicesFixture.h"

namespace testsupport {

// The real logo and game scenes on the headless platform services.
struct GameWorld : ServicesWorld {
    explicit GameWorld(const platform::common::PlatformConfigs& configs = quickConfigs(),
                       const std::filesystem::path& dataDir = {})
        : ServicesWorld(configs, dataDir) {
        registerArt(engine.resources());
        app::registerScenes(engine);
    }
    // Escape (or another key) down for one frame, then up for one.
    void key(engine::Key k) {
        engine.input().setKeyDown(k, true);
        frames(1);
        engine.input().setKeyDown(k, false);
        frames(1);
    }
    int hostCalls(const std::string& method) const {
        int n = 0;
        for (const auto& l : hostLines) n += l["host"] == method;
        return n;
    }
};

}  // namespace testsupport
