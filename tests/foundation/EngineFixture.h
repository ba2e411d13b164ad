#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

// A running engine with its own empty data folder (the settings store lives
// there) and a capture of the log lines.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() { restart(); }

    // Ends the engine and starts a new one over the same data folder, as a new run of the app would.
    void restart() {
        eng.reset();
        engine::EngineConfig cfg;
        cfg.dataDir = data.path() / "data";
        cfg.assetsDir = data.path() / "assets";
        std::filesystem::create_directories(cfg.dataDir);
        std::filesystem::create_directories(cfg.assetsDir);
        eng = std::make_unique<engine::Engine>(cfg);
    }

    testsupport::TempDir data;
    testsupport::LogCapture log;
    std::unique_ptr<engine::Engine> eng;
};
