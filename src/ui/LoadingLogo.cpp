/*
 * Starts a sequence whose wait delays the scene load without blocking frames.
 */
#include "ui/LoadingLogo.h"

#include "engine/Engine.h"

void LoadingLogo::start() { startSequence(LoadGame()); }

engine::Sequence LoadingLogo::LoadGame() {
    co_await engine::WaitSeconds{0.2};
    engine().loadScene(1);
}
