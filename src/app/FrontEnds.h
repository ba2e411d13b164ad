#pragma once

#include "platform/headless/HeadlessDriver.h"
#include "platform/sdl/services/ServiceConfigs.h"

namespace engine {
class Engine;
}

namespace app {

// What differs between the front ends of the desktop build and the WebAssembly one.

// Runs the game in its window until it ends (scene 0 is loaded here); the exit code.
int runWindow(engine::Engine& engine, const platform::sdl::PlatformConfigs& configs);
// How the headless driver draws the frames of its screenshots.
headless::HeadlessDriver::Renderer screenshotRenderer();

}  // namespace app
