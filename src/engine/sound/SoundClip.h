#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound: mono 16-bit samples at a fixed rate.
struct SoundClip {
    static constexpr int kSampleRate = 44100;
    std::string name;
    std::vector<std::int16_t> samples;

    double seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

using SoundClipPtr = std::shared_ptr<const SoundClip>;

// Where sound sources send their voices. The desktop game mixes them to the
// sound device; the headless game has none (sources still keep their state).
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts a voice; returns its id, 0 when it could not start.
    virtual int startVoice(const SoundClipPtr& clip, float volume, bool loop) = 0;
    virtual void setVoiceVolume(int voice, float volume) = 0;
    virtual void stopVoice(int voice) = 0;
};

}  // namespace engine
