#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace platform::sdl {

namespace {

// Holds SDL's lock of an audio device for one scope: the sound thread waits meanwhile.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

}  // namespace

SdlAudio::SdlAudio() {
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // Clips are mono 16-bit at 44.1 kHz; the device is asked for that format so that
    // clips are mixed as they are (SDL converts for the hardware when it must).
    SDL_AudioSpec want{};
    want.freq = engine::SoundClip::kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlAudio::fill;
    want.userdata = this;
    if (subsystem_) device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        engine::Log::warning(std::string("audio: no sound device, running silent: ") + SDL_GetError());
        return;
    }
    open_ = true;
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
    if (leftOpen_) return;
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::leaveOpenAtExit() {
    if (!open_) return;
    // With every voice silent the sound thread only writes silence: it no longer reads any clip.
    DeviceLock lock(device_);
    for (Voice& v : voices_) v.sounding = false;
    open_ = false;  // no voices from here on
    leftOpen_ = true;
}

void SdlAudio::fill(void* self, Uint8* stream, int bytes) {
    static_cast<SdlAudio*>(self)->mix(reinterpret_cast<std::int16_t*>(stream),
                                      static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
}

void SdlAudio::mix(std::int16_t* out, std::size_t samples) {
    // A part at a time through a sum on the stack: the sound thread never allocates.
    std::array<std::int32_t, 512> sum;
    for (std::size_t done = 0; done < samples;) {
        const std::size_t n = std::min(sum.size(), samples - done);
        std::fill_n(sum.begin(), n, 0);
        for (Voice& v : voices_) {
            if (!v.sounding) continue;
            const std::vector<std::int16_t>& clip = v.clip->samples;
            for (std::size_t i = 0; i < n && v.sounding; ++i) {
                sum[i] += clip[v.position] * v.volume / kFullVolume;
                if (++v.position < clip.size()) continue;
                v.position = 0;
                v.sounding = v.loop;
            }
        }
        for (std::size_t i = 0; i < n; ++i)
            out[done + i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(sum[i], INT16_MIN, INT16_MAX));
        done += n;
    }
}

namespace {
int deviceVolume(float v, int full) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * full));
}
}  // namespace

int SdlAudio::startVoice(const engine::SoundClipPtr& clip, float volume, bool loop) {
    if (!open_ || !clip || clip->samples.empty()) return 0;
    DeviceLock lock(device_);
    auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.sounding; });
    if (free == voices_.end()) return 0;
    // The clip a finished voice held is let go here, on this thread, not on the sound thread.
    *free = Voice{clip, 0, deviceVolume(volume, kFullVolume), loop, true, nextVoice_++};
    return free->id;
}

SdlAudio::Voice* SdlAudio::sounding(int voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(),
                           [&](const Voice& v) { return voice > 0 && v.id == voice; });
    return it != voices_.end() && it->sounding ? &*it : nullptr;
}

bool SdlAudio::voicePlaying(int voice) const {
    if (!open_ || voice <= 0) return false;
    DeviceLock lock(device_);
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.id == voice && v.sounding; });
}

void SdlAudio::setVoiceVolume(int voice, float volume) {
    if (!open_) return;
    DeviceLock lock(device_);
    if (Voice* v = sounding(voice)) v->volume = deviceVolume(volume, kFullVolume);
}

void SdlAudio::stopVoice(int voice) {
    if (!open_) return;
    DeviceLock lock(device_);
    if (Voice* v = sounding(voice)) v->sounding = false;
}

}  // namespace platform::sdl
