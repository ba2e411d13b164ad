#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"

namespace platform::sdl {

namespace {
constexpr int kChannels = 32;

int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

SdlAudio::SdlAudio() {
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // Clips are mono 16-bit at 44.1 kHz; the device is opened in that format
    // so that clips play without conversion (SDL adapts to the hardware).
    if (!subsystem_ || Mix_OpenAudioDevice(engine::SoundClip::kSampleRate, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
        engine::Log::warning(std::string("audio: no sound device, running silent: ") + Mix_GetError());
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    channelVoice_.assign(kChannels, 0);
}

SdlAudio::~SdlAudio() {
    if (leftOpen_) return;
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [key, c] : chunks_) Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::leaveOpenAtExit() {
    if (!open_) return;
    // With every channel halted the mixer only writes silence: it no longer reads any clip.
    Mix_HaltChannel(-1);
    open_ = false;  // no voices from here on
    leftOpen_ = true;
}

Mix_Chunk* SdlAudio::chunkFor(const engine::SoundClipPtr& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) return it->second.chunk;
    auto* bytes = const_cast<Uint8*>(reinterpret_cast<const Uint8*>(clip->samples.data()));
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(clip->samples.size() * sizeof(std::int16_t)));
    if (chunk) chunks_[clip.get()] = {clip, chunk};
    return chunk;
}

int SdlAudio::startVoice(const engine::SoundClipPtr& clip, float volume, bool loop) {
    if (!open_ || !clip || clip->samples.empty()) return 0;
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelVoice_.size())) return 0;
    Mix_Volume(channel, mixVolume(volume));
    int voice = nextVoice_++;
    channelVoice_[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

int SdlAudio::channelOf(int voice) const {
    if (voice <= 0) return -1;
    for (std::size_t ch = 0; ch < channelVoice_.size(); ++ch)
        if (channelVoice_[ch] == voice) return Mix_Playing(static_cast<int>(ch)) ? static_cast<int>(ch) : -1;
    return -1;
}

void SdlAudio::setVoiceVolume(int voice, float volume) {
    if (int ch = channelOf(voice); ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

void SdlAudio::stopVoice(int voice) {
    if (int ch = channelOf(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        channelVoice_[static_cast<std::size_t>(ch)] = 0;
    }
}

bool SdlAudio::voicePlaying(int voice) const { return channelOf(voice) >= 0; }

}  // namespace platform::sdl
