/*
 * Checks the audio back end behind OpenAudio through its public calls, first with a driver name
 * that can't open and then on a driver that plays to nowhere. Each device test loads generated
 * tones as clips, opens channels, calls Play or Stop, and then pumps Update in short real-time
 * steps while it polls IsPlaying. The driver is chosen through an environment variable, which has
 * to be set before OpenAudio runs. Timings are real, so the bounds leave slack.
 */
#include "desktop/audio/sdl_audio.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <optional>
#include <thread>

#include "../../engine/media/test_sounds.h"
#include "engine/core/context.h"
#include "engine/core/log.h"

namespace desktop {
namespace {

using engine::AudioChannelKind;
using Clock = std::chrono::steady_clock;

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  // The old value is copied into a string before setenv runs, because setenv may invalidate the
  // pointer getenv returned. An unset variable leaves old_ empty, which differs from a variable
  // set to an empty text.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the uses here pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SdlAudio, WithoutADeviceTheGameRunsSilentlyAfterOneLine) {
  engine::Context ctx;
  std::vector<std::pair<engine::LogLevel, std::string>> log;
  ctx.Logger().AddSink([&](engine::LogLevel level, std::string_view text) { log.emplace_back(level, text); });
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  auto backend = OpenAudio();
  ASSERT_TRUE(backend);
  EXPECT_FALSE(backend->HasDevice());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].first, engine::LogLevel::Info);
  EXPECT_NE(log[0].second.find("runs silently"), std::string::npos) << log[0].second;
}

// On SDL's dummy driver, which plays in real time to nowhere.
class SdlAudioDevice : public ::testing::Test {
 protected:
  // The fixture's members are built before SetUp runs, so the dummy driver is already selected
  // when the back end opens. A skip here also skips the test body.
  void SetUp() override {
    backend = OpenAudio();
    if (!backend->HasDevice()) GTEST_SKIP() << "no audio driver opens here";
  }
  // Runs the back end's frame work for `seconds` of real time.
  void RunFor(double seconds) {
    auto end = Clock::now() + std::chrono::duration<double>(seconds);
    // The body runs before the clock is checked, so even a tiny `seconds` gives one Update.
    do {
      backend->Update();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (Clock::now() < end);
  }
  // Runs frames until `done`, for up to two seconds; false if it never was.
  template <class Done>
  bool RunUntil(Done done) {
    auto end = Clock::now() + std::chrono::seconds(2);
    while (!done()) {
      if (Clock::now() > end) return false;
      RunFor(0.01);
    }
    return true;
  }
  // A failed load records a test failure and returns 0 instead of ending the test, since a fatal
  // assertion can't be used in a function that returns a value.
  engine::AudioClipId Load(double seconds, bool streamed) {
    auto info = backend->LoadClip("tone", std::make_shared<const std::string>(engine::test::Wav(seconds)), streamed);
    EXPECT_TRUE(info);
    return info ? info->id : 0;
  }

  engine::Context ctx;
  // Declared before the back end, so it is destroyed after it: the old driver name comes back only
  // once the back end is gone.
  ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
  std::unique_ptr<engine::AudioBackend> backend;
};

TEST_F(SdlAudioDevice, ASoundPlaysForItsLengthAndALoopUntilStopped) {
  auto info = backend->LoadClip("tone", std::make_shared<const std::string>(engine::test::Wav(0.15)), false);
  ASSERT_TRUE(info);
  EXPECT_NEAR(info->lengthSeconds, 0.15, 0.01);
  EXPECT_FALSE(backend->LoadClip("junk", std::make_shared<const std::string>("not a sound"), false));

  auto once = backend->OpenChannel(AudioChannelKind::Sound);
  auto looped = backend->OpenChannel(AudioChannelKind::Sound);
  backend->Play(once, info->id, 1.0f, false);
  backend->Play(looped, info->id, 0.5f, false);
  backend->SetLoop(looped, true);  // before the frame's end: this play loops
  // Play counts at once, before any Update has run.
  EXPECT_TRUE(backend->IsPlaying(once));
  auto start = Clock::now();
  backend->Update();
  EXPECT_TRUE(backend->IsPlaying(once));
  EXPECT_TRUE(RunUntil([&] { return !backend->IsPlaying(once); }));
  // The clip lasts 150 ms, so the 100 ms bound leaves 50 ms of slack while still catching a sound
  // that is cut short.
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(100)) << "it plays for about its length";
  // Together with the wait above, this is far longer than the 0.15 s clip, so only a channel that
  // loops can still be playing.
  RunFor(0.3);
  EXPECT_TRUE(backend->IsPlaying(looped));
  backend->Stop(looped);
  EXPECT_FALSE(backend->IsPlaying(looped)) << "stopped at once, though it fades out";
}

TEST_F(SdlAudioDevice, ChannelsAreAddedWhenManySoundsPlayAtOnce) {
  // The one-second clip far outlasts the 0.05 s run below, so a channel that reports silence there
  // was dropped and didn't simply finish.
  auto clip = Load(1.0, false);
  std::vector<engine::AudioChannelId> channels;
  for (int i = 0; i < 40; ++i) {
    channels.push_back(backend->OpenChannel(AudioChannelKind::Sound));
    backend->Play(channels.back(), clip, 0.1f, false);
  }
  RunFor(0.05);
  for (auto channel : channels) EXPECT_TRUE(backend->IsPlaying(channel));
  // A stopped channel's fade doesn't hold up the next sound on it.
  backend->Stop(channels[0]);
  backend->Play(channels[0], clip, 0.1f, false);
  RunFor(0.02);
  EXPECT_TRUE(backend->IsPlaying(channels[0]));
}

TEST_F(SdlAudioDevice, MusicStreamsAndTheLastMusicChannelToPlayHasIt) {
  auto song = Load(2.0, true);
  auto other = Load(2.0, true);
  auto sound = Load(2.0, false);
  auto menu = backend->OpenChannel(AudioChannelKind::Music);
  auto level = backend->OpenChannel(AudioChannelKind::Music);
  auto effects = backend->OpenChannel(AudioChannelKind::Sound);
  backend->Play(menu, song, 1.0f, true);
  RunFor(0.05);
  EXPECT_TRUE(backend->IsPlaying(menu));

  // The new stream waits for the old one to fade, without blocking a frame.
  auto start = Clock::now();
  backend->Play(level, other, 1.0f, true);
  backend->Update();
  // The bound covers Play and Update together, so a wait for the fade in either of them would
  // count.
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(90));
  EXPECT_FALSE(backend->IsPlaying(menu));
  EXPECT_TRUE(backend->IsPlaying(level));
  RunFor(0.2);
  EXPECT_TRUE(backend->IsPlaying(level));

  // A stream can't play on a sound channel.
  backend->Play(effects, song, 1.0f, false);
  EXPECT_FALSE(backend->IsPlaying(effects));
  // The refused stream must leave the channel usable for an ordinary clip.
  backend->Play(effects, sound, 1.0f, false);
  EXPECT_TRUE(backend->IsPlaying(effects));

  // Freeing a clip stops what plays it, without waiting for the fade.
  start = Clock::now();
  backend->FreeClip(other);
  backend->FreeClip(sound);
  backend->Update();
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(90));
  EXPECT_FALSE(backend->IsPlaying(level));
  EXPECT_FALSE(backend->IsPlaying(effects));
  RunFor(0.1);
  backend->Play(level, other, 1.0f, false);
  EXPECT_FALSE(backend->IsPlaying(level)) << "a freed clip plays no more";
}

}  // namespace
}  // namespace desktop
