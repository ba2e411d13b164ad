#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/sound/SoundClip.h"

namespace platform::sdl {

// Sound through an SDL audio device: up to 32 voices, each a clip at a
// loudness, once or looping, mixed on SDL's sound thread. Without a sound
// device it stays silent (with a warning) and starts no voices.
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
    // One voice; the sound thread reads it and moves its position, under the device's lock.
    struct Voice {
        engine::SoundClipPtr clip;  // keeps the samples alive while it plays
        std::size_t position = 0;
        int volume = 0;  // 0 to kFullVolume
        bool loop = false;
        bool sounding = false;
        int id = 0;
    };
    static constexpr int kFullVolume = 256;
    static constexpr std::size_t kVoices = 32;

    // SDL's sound thread asks for the next samples here.
    static void fill(void* self, Uint8* stream, int bytes);
    void mix(std::int16_t* out, std::size_t samples);
    // The voice with this id while it sounds; null otherwise (call under the lock).
    Voice* sounding(int voice);

    bool open_ = false;
    bool subsystem_ = false;
    bool leftOpen_ = false;
    SDL_AudioDeviceID device_ = 0;
    std::array<Voice, kVoices> voices_{};
    int nextVoice_ = 1;
};

}  // namespace platform::sdl
