#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/sound/SoundClip.h"

namespace engine {

// Plays a clip (looping or once) and one-shot sounds at a loudness of 0..1.
// Its playing state follows the clip's length in unscaled time, so it reads
// the same with or without a sound device.
class SoundSource : public Component {
public:
    SoundClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    // Sets the loudness (0..1) of the source and its voices.
    void setVolume(float v);
    // Starts the clip from its beginning.
    void play();
    // Plays another clip once over whatever plays, at volume x scale.
    void playOneShot(const SoundClipPtr& oneShot, float volumeScale = 1.0f);
    // Stops the clip (one-shots run out by themselves).
    void stop();
    // True while the clip plays.
    bool isPlaying() const;

    std::string typeName() const override { return "SoundSource"; }

protected:
    void awake() override;
    void onDisable() override;
    void onDestroy() override;

private:
    AudioOutput* output() const;
    float volume_ = 1.0f;
    int voice_ = 0;
    bool playing_ = false;
    double playStart_ = 0;
};

}  // namespace engine
