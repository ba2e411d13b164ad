/*
 * Numbers clips and voices on this side and refers to them by those numbers when calling the page.
 * Starting a voice first makes sure its clip has been handed over, then returns the voice's id for
 * later volume and stop calls.
 */
#include "platform/browser/PageAudio.h"

#include <algorithm>

#include "platform/browser/PageImports.h"

namespace platform::browser {

namespace {
float loudness(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

int PageAudio::clipId(const engine::SoundClipPtr& clip) {
    auto it = clips_.find(clip.get());
    if (it != clips_.end()) return it->second.second;
    // Nothing is ever erased from clips_, so size plus one is a fresh id: 1 for the first clip, 2
    // for the second.
    const int id = static_cast<int>(clips_.size()) + 1;
    clips_[clip.get()] = {clip, id};  // keeps the samples alive while the page may read them
    tepora_audio_clip(id, clip->samples.data(), static_cast<int>(clip->samples.size()));
    return id;
}

int PageAudio::startVoice(const engine::SoundClipPtr& clip, float volume, bool loop) {
    // 0 means no voice was started; the volume and stop calls ignore it, so callers may pass it
    // back unchecked.
    if (!clip || clip->samples.empty()) return 0;
    const int voice = nextVoice_++;
    tepora_audio_start(voice, clipId(clip), loudness(volume), loop ? 1 : 0);
    return voice;
}

void PageAudio::setVoiceVolume(int voice, float volume) {
    if (voice > 0) tepora_audio_volume(voice, loudness(volume));
}

void PageAudio::stopVoice(int voice) {
    if (voice > 0) tepora_audio_stop(voice);
}

}  // namespace platform::browser
