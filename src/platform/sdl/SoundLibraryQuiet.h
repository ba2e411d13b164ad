#pragma once

namespace platform::sdl {

// Stops the ALSA sound library, which SDL loads to reach a sound card, from writing its
// own messages to standard error (eight lines at each start on a machine without a card).
// SDL's own verdict still reaches the log as a warning. Call before the sound device opens;
// does nothing where that library is not installed.
void quietSoundLibrary();

}  // namespace platform::sdl
