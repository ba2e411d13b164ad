/*
 * Tests SdlAudio on SDL's own dummy and disk drivers, so voices are mixed without a sound card.
 * ScopedEnv selects the driver before the SdlAudio object is built and outlives it, being declared
 * first. Clips of constant samples make the mixed output predictable. startVoice hands back a
 * positive id, or 0 when nothing was started, and the other voice calls take that id.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "platform/sdl/SdlAudio.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using platform::sdl::SdlAudio;

namespace {

engine::SoundClipPtr tone(double seconds) {
    auto clip = std::make_shared<engine::SoundClip>();
    clip->name = "tone";
    // A constant 1000 makes loudness readable from the output: at volume 0.5 the mixed samples are
    // 500.
    clip->samples.resize(static_cast<std::size_t>(seconds * engine::SoundClip::kSampleRate), 1000);
    return clip;
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        // The value is copied because the setenv below may invalidate the pointer getenv returned.
        // had_ keeps a variable that was set but empty apart from one that was unset, so the
        // destructor restores either state.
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
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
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
    // Stopping a must leave b untouched, and an id that is no longer in use must be tolerated.
    audio.stopVoice(a);  // twice, and unknown ids, do nothing
    audio.stopVoice(12345);
    EXPECT_EQ(audio.startVoice(nullptr, 1, false), 0);
}

// The dummy driver asks for samples at the real pace: a 50 ms clip has ended well within a second.
TEST(SdlAudio, AOneShotVoiceEndsByItselfALoopingOneGoesOnAndVoicesRunOut) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SdlAudio audio;
    ASSERT_TRUE(audio.ready());
    auto blip = tone(0.05);
    int once = audio.startVoice(blip, 1.0f, false);
    int looped = audio.startVoice(blip, 1.0f, true);
    ASSERT_GT(once, 0);
    // Polls in 10 ms steps and gives up after about 2 seconds, so a voice that fails to end fails
    // the test instead of hanging it.
    for (int waited = 0; audio.voicePlaying(once) && waited < 2000; waited += 10) SDL_Delay(10);
    EXPECT_FALSE(audio.voicePlaying(once));
    EXPECT_TRUE(audio.voicePlaying(looped));
    // 32 voices at once: the looping one and 31 more; the next one does not start.
    auto longTone = tone(5);
    // The ended one-shot must have given its place back: looped plus 31 makes 32, and a place
    // still held by it would make the last start fail.
    for (int i = 0; i < 31; ++i) EXPECT_GT(audio.startVoice(longTone, 0.1f, false), 0) << i;
    EXPECT_EQ(audio.startVoice(longTone, 0.1f, false), 0);
    audio.stopVoice(looped);
    EXPECT_GT(audio.startVoice(longTone, 0.1f, false), 0) << "a stopped voice frees its place";
}

// SDL's disk driver writes what the device plays into a file: the voices' samples
// at their loudness, summed, clipped, and silence once both ended.
TEST(SdlAudio, VoicesAreMixedAtTheirLoudnessAndClipped) {
    testsupport::TempDir dir;
    const std::string file = (dir / "out.raw").string();
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv output("SDL_DISKAUDIOFILE", file.c_str());
    {
        // The inner scope destroys the audio object before the file is read, so the device has
        // stopped writing by then.
        SdlAudio audio;
        ASSERT_TRUE(audio.ready());
        auto loud = tone(0.1);  // samples of 1000
        // A copy of the clip, with its samples then raised to 32600. Together with the other
        // voice's 500 that makes 33100, above the 16-bit limit of 32767.
        auto full = std::make_shared<engine::SoundClip>(*tone(0.05));
        std::fill(full->samples.begin(), full->samples.end(), std::int16_t{32600});
        int a = audio.startVoice(loud, 0.5f, false);
        int b = audio.startVoice(full, 1.0f, false);
        for (int waited = 0; (audio.voicePlaying(a) || audio.voicePlaying(b)) && waited < 2000; waited += 10)
            SDL_Delay(10);
        // Keeps the device running a little longer so that silence reaches the file after both
        // voices.
        SDL_Delay(100);
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Two bytes make one sample; the division drops an odd trailing byte, and the copy takes the
    // samples in the machine's byte order.
    std::vector<std::int16_t> played(bytes.size() / 2);
    std::memcpy(played.data(), bytes.data(), played.size() * 2);
    auto count = [&](std::int16_t v) { return std::count(played.begin(), played.end(), v); };
    EXPECT_GT(count(INT16_MAX), 0) << "32600 + 500 is clipped";
    EXPECT_GT(count(500), 0) << "the longer voice alone, at half loudness";
    EXPECT_GT(count(0), 0) << "silence after both";
    const auto others = static_cast<long>(played.size()) - count(INT16_MAX) - count(500) - count(0);
    // No sample may hold another value: a wrapped sum, a volume ramp or a wrongly scaled voice
    // would show up here.
    EXPECT_EQ(others, 0);
}

TEST(SdlAudio, WithoutASoundDeviceItWarnsAndStaysSilent) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    // The capture must exist before SdlAudio is built, since the warning comes from its
    // constructor.
    testsupport::LogCapture log;
    SdlAudio audio;
    EXPECT_FALSE(audio.ready());
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "audio: no sound device"), 1);
    EXPECT_EQ(audio.startVoice(tone(1), 1, false), 0);
}
