/*
 * Loads a small scene of named sound sources under one SoundManager, then starts and stops them by
 * name through static calls and checks the state of the source itself. load() has to run before
 * any of those calls, and the log capture has to exist before load(), because the duplicate name
 * is reported during loading.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/sound/SoundSource.h"
#include "support/LogCapture.h"
#include "ui/SoundManager.h"

namespace {

struct Sounds : ::testing::Test {
    void load() {
        engine.registerScene(0, "Sounds", [this](engine::Engine& e, engine::Scene&) {
            engine::SceneObject* root = e.createObject("SoundManager");
            root->addComponent<SoundManager>();
            auto clip = std::make_shared<engine::SoundClip>();
            clip->samples.assign(44100, 0);
            for (const char* name : {"Win", "Drop", "Win"}) {
                auto* src = e.createObject(name, root)->addComponent<engine::SoundSource>();
                src->clip = clip;
                // Keeps the earlier of the two "Win" sources, since the test expects the name to
                // reach that one.
                if (!first && std::string(name) == "Win") first = src;
            }
            e.createObject("Deal", root);  // no sound source: no name
        });
        engine.loadScene(0);
    }
    engine::Engine engine;
    engine::SoundSource* first = nullptr;
};

TEST_F(Sounds, PlaysByNameOnlyWhileSoundIsOn) {
    testsupport::LogCapture log;
    load();
    EXPECT_EQ(log.count(engine::LogLevel::Error, "two child have same name as :Win"), 1);
    SoundManager::PlaySound(SoundManager::SOUND_Win, true, true);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_TRUE(first->loop);
    SoundManager::PlaySound("Win", false, false);
    EXPECT_FALSE(first->isPlaying());
    SoundManager::PlaySound("Deal", true, false);  // nothing to play, nothing logged
    // The single error is still the duplicate name from loading.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);

    // The setting changes after the scene was loaded, so the next call must respect it without a
    // reload.
    engine.store().setInt("sound", 0);
    SoundManager::PlaySound("Win", true, false);
    EXPECT_FALSE(first->isPlaying());
}

}  // namespace
