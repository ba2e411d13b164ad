/*
 * Plays one clip voice on the audio output and tracks its playing state by the clock rather than
 * by the device. Every way of ending a clip goes through stop(), and a voice_ of 0 means that no
 * voice is held.
 */
#include "engine/sound/SoundSource.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

AudioOutput* SoundSource::output() const { return engine().audio(); }

void SoundSource::awake() {
    if (playOnAwake) play();
}

void SoundSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (voice_ && output()) output()->setVoiceVolume(voice_, volume_);
}

void SoundSource::play() {
    // Ends the old voice first; its number is overwritten below and could no longer be stopped.
    stop();
    if (!clip) return;
    playing_ = true;
    playStart_ = engine().clock().unscaledTime();
    if (auto* out = output()) voice_ = out->startVoice(clip, volume_, loop);
}

void SoundSource::playOneShot(const SoundClipPtr& oneShot, float volumeScale) {
    if (!oneShot) return;
    if (auto* out = output()) out->startVoice(oneShot, volume_ * volumeScale, false);
}

void SoundSource::stop() {
    if (voice_ && output()) output()->stopVoice(voice_);
    voice_ = 0;
    playing_ = false;
}

bool SoundSource::isPlaying() const {
    if (!playing_ || !clip) return false;
    if (loop) return true;
    // A clip of 2 s started at 10 s plays until the clock reads 12 s.
    return engine().clock().unscaledTime() - playStart_ < clip->seconds();
}

void SoundSource::onDisable() { stop(); }
void SoundSource::onDestroy() { stop(); }

}  // namespace engine
