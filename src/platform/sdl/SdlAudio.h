#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/SoundClip.h"

namespace platform::sdl {

// Sound through SDL2_mixer: each voice plays a clip on a mixer channel at a
// loudness, once or looping. Without a sound device it stays silent (with a
// warning) and starts no voices.
class SdlAudio : public engine::AudioOutput {
public:
    SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() override;

    // True when a sound device is open.
    bool ready() const { return open_; }

    int startVoice(const engine::SoundClipPtr& clip, float volume, bool loop) override;
    void setVoiceVolume(int voice, float volume) override;
    void stopVoice(int voice) override;
    // True while the voice is sounding.
    bool voicePlaying(int voice) const;
    // For a process about to end: stops every voice and leaves the device
    // for the process' end to close (closing it waits tens of milliseconds
    // for the sound thread to finish). Starts no voices after.
    void leaveOpenAtExit();

private:
    struct Chunk {
        engine::SoundClipPtr clip;  // owns the samples the chunk points into
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* chunkFor(const engine::SoundClipPtr& clip);
    // The channel of a voice that still plays it; -1 when none.
    int channelOf(int voice) const;

    bool open_ = false;
    bool subsystem_ = false;
    bool leftOpen_ = false;
    std::map<const engine::SoundClip*, Chunk> chunks_;
    std::vector<int> channelVoice_;  // voice id playing on each channel
    int nextVoice_ = 1;
};

}  // namespace platform::sdl
