#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/PlatformServiceSettings.h"
#include "engine/Engine.h"
#include "platform/headless/backends/HeadlessBackends.h"
#include "support/LogCapture.h"

namespace testsupport {

// An engine with the headless platform services; the host's lines are kept.
struct ServicesWorld {
    // The settings table's defaults with the simulated ad networks on: ads load at once and
    // stay until closed unless the config says otherwise.
    static platform::common::PlatformConfigs quickConfigs() {
        platform::common::PlatformConfigs c = readPlatformConfigs({});
        c.simulatedAds = true;
        c.ads.loadSeconds = 0;
        c.ads.closeAfterSeconds = 0;
        c.video.loadSeconds = 0;
        c.video.closeAfterSeconds = 0;
        c.games.answerSeconds = 0;
        return c;
    }

    explicit ServicesWorld(const platform::common::PlatformConfigs& configs = quickConfigs(),
                           const std::filesystem::path& dataDir = {})
        : engine(makeConfig(dataDir)),
          backends(headless::makeHeadlessBackends(engine, configs,
                                                  [this](const nlohmann::json& l) { hostLines.push_back(l); })) {}

    static engine::EngineConfig makeConfig(const std::filesystem::path& dataDir) {
        engine::EngineConfig c;
        c.dataDir = dataDir;
        return c;
    }
    // Runs n frames of 1/60 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(16'666'667);
    }

    engine::Engine engine;
    std::vector<nlohmann::json> hostLines;
    std::unique_ptr<platform::common::PlatformBackends> backends;
};

}  // namespace testsupport
