#pragma once

#include <map>

#include "engine/sound/SoundClip.h"

namespace platform::browser {

// Sound through the page's WebAudio: each clip's samples are handed over once,
// then voices are started, turned and stopped by id. The page stays silent
// until the player's first touch or key (browsers allow sound only after one).
class PageAudio : public engine::AudioOutput {
public:
    int startVoice(const engine::SoundClipPtr& clip, float volume, bool loop) override;
    void setVoiceVolume(int voice, float volume) override;
    void stopVoice(int voice) override;

private:
    // The page's id of a clip, handing the clip over the first time.
    int clipId(const engine::SoundClipPtr& clip);

    std::map<const engine::SoundClip*, std::pair<engine::SoundClipPtr, int>> clips_;
    int nextVoice_ = 1;
};

}  // namespace platform::browser
