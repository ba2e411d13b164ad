#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/Engine.h"

class GameManager;
class UIController;
class TutorialManager;

namespace testsupport {

// A small game scene built in code: the controller object (GameManager, UIController,
// TutorialManager), four glasses with the child layout the game expects, both pitcher
// holders with three stream frames each, and every screen element UIController needs.
// Frames are 10 ms, so one tick of 0.03 s is exactly three frames.
class GameScene {
public:
    static constexpr std::int64_t kFrameNs = 10'000'000;

    // An engine with a store in memory, or in dataDir when given. Call load() to build the scene.
    explicit GameScene(std::filesystem::path dataDir = {}, std::uint64_t seed = 7);

    // Builds and wakes the scene and runs its first frame (start steps).
    void load();
    // Runs n frames of 10 ms.
    void frames(int n);
    // Runs frames for this many seconds (rounded to frames).
    void seconds(double s);
    // Runs frames until the level controller's counter reaches n (at most 10 s).
    void holdTicks(int n);
    // Pointer held or free from the next frame on.
    void pointer(bool down);
    // Skips the first-launch tutorial: stores "soundState" before loading.
    void markLaunchedBefore(int soundState = 1);
    // Starts a game and waits the one second before the tick takes input.
    void startGameAndWait();

    engine::Engine engine;
    GameManager* gm = nullptr;
    UIController* ui = nullptr;
    TutorialManager* tutorial = nullptr;

    std::array<engine::SceneObject*, 4> glasses{};  // rectangle, trapezium, triangle, cylinder
    engine::SceneObject* hotHolder = nullptr;
    engine::SceneObject* coldHolder = nullptr;
    engine::SceneObject* hotPitcher = nullptr;
    engine::SceneObject* coldPitcher = nullptr;
    std::vector<engine::SceneObject*> hotFrames;
    std::vector<engine::SceneObject*> coldFrames;
    std::vector<engine::SceneObject*> pages;

    // The liquid colour every "Fill" starts with (HSV 0.05, 0.5, 1).
    static engine::Color initialLiquid();

private:
    void build(engine::Engine& e);
    void buildGlasses(engine::Engine& e);
    void buildPitchers(engine::Engine& e);
    void buildScreens(engine::Engine& e);
    void buildTutorial(engine::Engine& e);
};

// Config for an engine with its store in dataDir (empty = memory).
engine::EngineConfig configFor(const std::filesystem::path& dataDir, std::uint64_t seed);

}  // namespace testsupport
