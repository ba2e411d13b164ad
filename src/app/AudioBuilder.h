#pragma once

namespace engine {
class Engine;
}
class UIController;

namespace app {

// Builds the sound objects: soundSystem (one-shot sounds), effectSystem (the
// pouring loop, playing from the start at volume 0) and the SoundManager with
// its named sounds; sets the screen controller's references.
void buildAudio(engine::Engine& engine, UIController& ui);

}  // namespace app
