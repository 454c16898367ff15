/*
 * Checks sound lengths read from file headers, then clips, sources and the sound service without
 * an audio device. The fixture puts small generated files in a memory file system and plays them
 * through a recorder over the null back end, which keeps time but makes no sound. Frames moves the
 * clock, so IsPlaying can be compared with a clip's known length. The final test tears the Context
 * down in both orders while a clip is still held outside it.
 */
#include "engine/media/audio.h"

#include <gtest/gtest.h>

#include "../storage/memory_file_system.h"
#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/media/audio_length.h"
#include "engine/media/audio_source.h"
#include "engine/media/null_audio_backend.h"
#include "engine/media/recording_audio_backend.h"
#include "engine/scene/world.h"
#include "engine/storage/resources.h"
#include "test_sounds.h"

namespace engine {
namespace {

using test::Wav;

TEST(AudioLength, ComesFromTheHeadersOfWavAndOggVorbis) {
  // The generated header is 44 bytes with the data chunk starting at byte 36, so 30 bytes end
  // inside the format chunk.
  std::string damagedWav = Wav(1.0).substr(0, 30);
  std::string opus = test::OggPage(0, 1, "OpusHead\x01\x02") + test::OggPage(48000, 1, "x");
  // A granule position with all bits set means, in Ogg, that no packet ends on the page, so it
  // must not be taken for a sample count.
  std::string noEnd = test::OggVorbisHeaders(44100, ~uint64_t{0});
  // The cut WAV keeps 8000 data bytes at 16000 bytes a second, so 0.5 s although its header claims
  // 1 s. The Ogg length is 96000 / 48000 = 2 s, and a trailing page with serial 99 must not change
  // it, as the sound's own serial is 7.
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<double> seconds;
  } cases[] = {
      {"wav", Wav(0.5, 8000), 0.5},
      {"wav cut short: what is there", Wav(1.0, 8000).substr(0, 44 + 8000), 0.5},
      {"ogg vorbis", test::OggVorbisHeaders(48000, 96000), 2.0},
      {"ogg of another stream after it", test::OggVorbisHeaders(48000, 96000) + test::OggPage(5, 99, "z"), 2.0},
      {"wav without its data chunk", damagedWav, std::nullopt},
      {"ogg opus", opus, std::nullopt},
      {"ogg with no page that ends a packet", noEnd, std::nullopt},
      {"not a sound", "hello, world", std::nullopt},
      {"nothing", "", std::nullopt},
  };
  for (const Case& c : cases) {
    auto seconds = ProbeAudioLength(c.bytes);
    // ASSERT leaves the test on a mismatch, so the expected length is not read below when it is
    // empty.
    ASSERT_EQ(seconds.has_value(), c.seconds.has_value()) << c.what;
    if (seconds) {
      EXPECT_NEAR(*seconds, *c.seconds, 1e-3) << c.what;
    }
  }
}

// A start scene, sound through a recorder over the null back end, and two
// sound files under the assets root.
class AudioTest : public ::testing::Test {
 protected:
  AudioTest() {
    // A quarter of a second: 11025 samples at 44100 a second. The page headers suffice for a
    // length, as there is no audio in the file.
    files.Put("/assets/Audios/Sound/btn.ogg", test::OggVorbisHeaders(44100, 44100 / 4));
    files.Put("/assets/Audios/song/bg_music.wav", Wav(2.0, 8000));
    ctx.SetService(std::make_unique<Resources>(files, "/assets"));
    auto recorder = std::make_unique<RecordingAudioBackend>(std::make_unique<NullAudioBackend>());
    // Kept as a raw pointer before ownership moves to the audio service; it is valid as long as
    // that back end stays installed.
    sounds = recorder.get();
    audio.SetBackend(std::move(recorder));
    world.RegisterScene(0, "Start", [](Scene&) {});
    world.LoadScene(0);
    ctx.Logger().AddSink([this](LogLevel level, std::string_view text) {
      if (level != LogLevel::Info) warnings.emplace_back(text);
    });
  }
  // Rounds to the nearest whole frame, so a product that lands just below an integer doesn't lose
  // one: 0.2 s gives 12 frames, 2.5 s gives 150.
  void Frames(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      ctx.Time().BeginFrame(1.0 / 60);
      ctx.RunFrame();
    }
  }
  AudioSource& Source(const char* name = "Sound") { return world.CreateNode(name).Add<AudioSource>(); }

  std::vector<std::string> warnings;  // outlives the log that writes to it
  test::MemoryFileSystem files;
  // Must precede world and audio, whose initializers fetch their services. The files above it
  // outlive it, as Resources is built on them.
  Context ctx;
  World& world = TheWorld();
  Audio& audio = TheAudio();
  RecordingAudioBackend* sounds = nullptr;
};

TEST_F(AudioTest, ClipsAreFoundByPathOnceAndAMissingOneIsNullWithoutALog) {
  auto btn = audio.LoadClip("Audios/Sound/btn");
  ASSERT_TRUE(btn);
  EXPECT_EQ(btn->Name(), "btn");
  EXPECT_EQ(btn->Path(), "Audios/Sound/btn");
  // Equal shared pointers, so a second load returns the same clip and anything done to its data is
  // seen by all who hold it.
  EXPECT_EQ(audio.LoadClip("Audios/Sound/btn"), btn);
  EXPECT_NEAR(btn->Length(), 0.25, 1e-3);
  EXPECT_EQ(audio.LoadClip("Audios/Sound/nothing"), nullptr);
  EXPECT_TRUE(warnings.empty());
}

TEST_F(AudioTest, WithoutADeviceASoundKeepsTimeAsItWouldBeHeard) {
  AudioSource& source = Source();
  source.SetClip(audio.LoadClip("Audios/Sound/btn"));  // 0.25 s
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  // 12 frames of the 0.25 s clip, so it is still sounding.
  Frames(0.2);
  EXPECT_TRUE(source.IsPlaying());
  source.Pause();
  // Longer than the whole clip: if paused time counted, the sound would be over by the time of
  // UnPause.
  Frames(1);
  EXPECT_FALSE(source.IsPlaying());
  source.UnPause();
  EXPECT_TRUE(source.IsPlaying()) << "a pause holds the time played";
  // 6 more frames make 0.3 s of playing time, past the end at 0.25 s.
  Frames(0.1);
  EXPECT_FALSE(source.IsPlaying());

  source.SetLoop(true);
  source.Play();
  Frames(3);
  EXPECT_TRUE(source.IsPlaying());
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
}

// The loop flag has to reach the sound already playing; without that the 2 s clip would be over
// well before the 5 s are up.
TEST_F(AudioTest, LoopingSetRightAfterPlayAppliesToThatPlay) {
  AudioSource& music = Source("Music");
  music.SetMusic(true);
  music.SetClip(audio.LoadClip("Audios/song/bg_music"));  // 2 s
  music.Play();
  music.SetLoop(true);
  Frames(5);
  EXPECT_TRUE(music.IsPlaying());

  // Once it has ended, a late loop doesn't bring it back.
  music.SetLoop(false);
  music.Play();
  // Past the 2 s end, so the play has finished before the flag changes.
  Frames(2.5);
  music.SetLoop(true);
  EXPECT_FALSE(music.IsPlaying());
}

TEST_F(AudioTest, TheRecorderNotesEachPlayByClipName) {
  AudioSource& music = Source("Music");
  music.SetMusic(true);
  music.SetClip(audio.LoadClip("Audios/song/bg_music"));
  AudioSource& sound = Source();
  sound.SetClip(audio.LoadClip("Audios/Sound/btn"));
  music.Play();
  sound.Play();
  sound.Play();
  // The file doesn't exist, so LoadClip returns null and the source is left without a clip.
  sound.SetClip(audio.LoadClip("Audios/Sound/nothing"));
  sound.Play();  // no clip: silence, and nothing to report
  // The flag is true for music. Taking the list also empties it, so the next call starts afresh.
  EXPECT_EQ(sounds->TakePlayed(), (std::vector<PlayedSound>{{"bg_music", true}, {"btn", false}, {"btn", false}}));
  EXPECT_TRUE(sounds->TakePlayed().empty());
}

// Music sources share one stream, so starting the second ends the first even though both loop and
// use the same clip.
TEST_F(AudioTest, OfTwoMusicSourcesTheLastToPlayHasTheStream) {
  auto clip = audio.LoadClip("Audios/song/bg_music");
  AudioSource& first = Source("A");
  AudioSource& second = Source("B");
  for (AudioSource* s : {&first, &second}) {
    s->SetMusic(true);
    s->SetClip(clip);
    s->SetLoop(true);
  }
  first.Play();
  second.Play();
  EXPECT_FALSE(first.IsPlaying());
  EXPECT_TRUE(second.IsPlaying());

  // A sound source can't stream, nor a music source play a whole clip.
  AudioSource& sound = Source();
  sound.SetClip(clip);
  sound.SetLoop(true);
  sound.Play();
  EXPECT_TRUE(sound.IsPlaying()) << "the same clip decodes as a sound for a sound source";
  EXPECT_TRUE(second.IsPlaying());
}

// The decoded data belongs to the clip, not to a source, so unloading has to silence both sources
// first. Playing again loads it on demand, without a LoadAudioData call.
TEST_F(AudioTest, UnloadingStopsWhatPlaysTheClipAndTheNextPlayReadsItAgain) {
  auto clip = audio.LoadClip("Audios/Sound/btn");
  AudioSource& a = Source("A");
  AudioSource& b = Source("B");
  for (AudioSource* s : {&a, &b}) {
    s->SetClip(clip);
    s->SetLoop(true);
    s->Play();
  }
  ASSERT_TRUE(clip->IsLoaded());
  clip->UnloadAudioData();
  EXPECT_FALSE(clip->IsLoaded());
  EXPECT_FALSE(a.IsPlaying());
  EXPECT_FALSE(b.IsPlaying());

  a.Play();
  EXPECT_TRUE(a.IsPlaying());

  // A file gone since it was loaded: one warning, then silence.
  clip->UnloadAudioData();
  // The data was unloaded just above, so the next play has to go to the file. Both sources then
  // try and fail, but the clip is reported once.
  files.Remove("/assets/Audios/Sound/btn.ogg");
  a.Play();
  b.Play();
  EXPECT_FALSE(a.IsPlaying());
  EXPECT_EQ(warnings, std::vector<std::string>{"[Audio] cannot read the clip Audios/Sound/btn"});
}

TEST_F(AudioTest, ASourceThatIsNotActiveAndEnabledIsSilent) {
  AudioSource& source = Source();
  source.SetClip(audio.LoadClip("Audios/Sound/btn"));
  source.SetLoop(true);
  source.Play();
  source.GetNode().SetActive(false);
  EXPECT_FALSE(source.IsPlaying()) << "deactivating stops it";
  // Refused with the one warning expected below; the earlier deactivation stopped the sound
  // without logging.
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(warnings.size(), 1u);
  source.GetNode().SetActive(true);
  source.SetEnabled(false);
  EXPECT_FALSE(source.IsPlaying());
  // One entry, for the first Play: neither the refused play nor the reactivation reached the back
  // end.
  EXPECT_EQ(sounds->TakePlayed().size(), 1u);
}

TEST_F(AudioTest, ACopyTakesTheSettingsButNotTheSound) {
  AudioSource& source = Source();
  source.SetClip(audio.LoadClip("Audios/Sound/btn"));
  source.SetVolume(0.5f);
  source.SetLoop(true);
  source.Play();
  Node* copy = world.Instantiate(source.GetNode());
  auto* copied = copy->Get<AudioSource>();
  EXPECT_EQ(copied->Clip(), source.Clip());
  EXPECT_EQ(copied->Volume(), 0.5f);
  EXPECT_FALSE(copied->IsPlaying());
  // Playing and stopping the copy would cut off the original if Instantiate had copied the channel
  // along with the settings.
  copied->Play();
  copied->Stop();
  EXPECT_TRUE(source.IsPlaying()) << "the copy has a channel of its own";
}

TEST_F(AudioTest, ClipsMadeInMemoryAreFoundByPath) {
  auto made = audio.AddClip("Audios/Sound/beep", Wav(0.1, 8000));
  EXPECT_EQ(audio.LoadClip("Audios/Sound/beep"), made);
  EXPECT_NEAR(made->Length(), 0.1, 1e-3);
  made->UnloadAudioData();
  // The clip has no file under the assets root, so a reload can work only from the bytes given to
  // AddClip.
  EXPECT_TRUE(made->LoadAudioData()) << "bytes in memory stay after an unload";
}

TEST(AudioTeardown, SourcesAndClipsOutlivingTheServiceAreHarmless) {
  // The world made before the sound service, and after it: the Context
  // tears them down in either order.
  for (bool worldFirst : {true, false}) {
    // Declared outside the block so that it outlives the Context and everything in it.
    std::shared_ptr<AudioClip> kept;
    {
      Context ctx;
      // The first call creates the service, which here puts it before the world.
      if (!worldFirst) TheAudio();
      World& world = TheWorld();
      world.RegisterScene(0, "Start", [](Scene&) {});
      world.LoadScene(0);
      kept = TheAudio().AddClip("Audios/Sound/beep", Wav(0.1, 8000));
      auto& source = world.CreateNode("Sound").Add<AudioSource>();
      source.SetClip(kept);
      source.SetLoop(true);
      // Left playing and looping on purpose, so teardown meets a live sound and not an idle
      // source.
      source.Play();
    }
    EXPECT_FALSE(kept->IsLoaded());
    // Without the service the clip fails quietly: no data, even though it was made from memory,
    // and a length of 0.
    EXPECT_FALSE(kept->LoadAudioData());
    EXPECT_EQ(kept->Length(), 0);
  }
}

}  // namespace
}  // namespace engine
