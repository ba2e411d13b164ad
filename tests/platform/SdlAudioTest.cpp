#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "platform/sdl/SdlAudio.h"
#include "support/LogCapture.h"

using platform::sdl::SdlAudio;

namespace {

engine::SoundClipPtr tone(double seconds) {
    auto clip = std::make_shared<engine::SoundClip>();
    clip->name = "tone";
    clip->samples.resize(static_cast<std::size_t>(seconds * engine::SoundClip::kSampleRate), 1000);
    return clip;
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

}  // namespace

// Runs on SDL's dummy sound driver: real mixing, no sound card needed.
TEST(SdlAudio, VoicesStartChangeAndStop) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SdlAudio audio;
    ASSERT_TRUE(audio.ready());
    auto clip = tone(5);
    int a = audio.startVoice(clip, 0.5f, true);
    int b = audio.startVoice(clip, 1.0f, false);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(audio.voicePlaying(a));
    audio.setVoiceVolume(a, 0.1f);
    audio.stopVoice(a);
    EXPECT_FALSE(audio.voicePlaying(a));
    EXPECT_TRUE(audio.voicePlaying(b));
    audio.stopVoice(a);  // twice, and unknown ids, do nothing
    audio.stopVoice(12345);
    EXPECT_EQ(audio.startVoice(nullptr, 1, false), 0);
}

TEST(SdlAudio, WithoutASoundDeviceItWarnsAndStaysSilent) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    testsupport::LogCapture log;
    SdlAudio audio;
    EXPECT_FALSE(audio.ready());
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "audio: no sound device"), 1);
    EXPECT_EQ(audio.startVoice(tone(1), 1, false), 0);
}
