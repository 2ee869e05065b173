// The sound service as the player hears it: songs on the emulated FM chip,
// effects on the digitized channel, volumes, repeat, stop, and damaged data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "cmf.h"
#include "input_sound/sound_driver.h"
#include "platform/backend/audio_backend.h"
#include "platform/dos/cmf_sequencer.h"
#include "platform/backend/headless.h"
#include "platform/dos/memory.h"
#include "platform/dos/soundservice.h"
#include "wav.h"

namespace {

// A block of conventional memory holding bytes, as the game hands them over.
struct Block {
  explicit Block(const std::vector<uint8_t>& bytes)
      : size(static_cast<uint32_t>(bytes.size())), p(HeapGet(size)) {
    if (size) std::memcpy(p, bytes.data(), size);
  }
  ~Block() { HeapFree(p, size); }
  uint32_t size;
  uint8_t* p;
};

// A bright organ tone that sustains while held and stops at once.
CmfInstrument Organ() {
  return {0x21, 0x21, 0x10, 0x00, 0xF0, 0xF0, 0x00, 0x0F, 0, 0, 0x06};
}

// One note of ticks length at 100 ticks a second, then silence to endTick.
CmfSong OneNote(uint32_t noteTicks, uint32_t endTick) {
  CmfSong song;
  song.ticksPerSecond = 100;
  song.instruments = {Organ()};
  song.events = {{0, 0xC0, 0, 0}, {0, 0x90, 60, 127}, {noteTicks, 0x80, 60, 0}};
  song.endTick = endTick;
  return song;
}

std::vector<int16_t> Render(double seconds) {
  std::vector<int16_t> out(static_cast<size_t>(seconds * kSoundRate) * 2);
  SoundServiceRender(out.data(), static_cast<uint32_t>(out.size() / 2));
  return out;
}

// Root mean square of one side over [from, to) seconds.
double Rms(const std::vector<int16_t>& s, double from, double to, int side = 0) {
  size_t a = static_cast<size_t>(from * kSoundRate);
  size_t b = std::min(s.size() / 2, static_cast<size_t>(to * kSoundRate));
  double sum = 0;
  for (size_t i = a; i < b; ++i) sum += double(s[2 * i + side]) * s[2 * i + side];
  return b > a ? std::sqrt(sum / (b - a)) : 0;
}

std::vector<uint8_t> Tone(uint32_t rate, double hz, double seconds, int amplitude) {
  std::vector<uint8_t> pcm(static_cast<size_t>(rate * seconds));
  for (size_t i = 0; i < pcm.size(); ++i)
    pcm[i] = static_cast<uint8_t>(128 + amplitude * std::sin(2 * M_PI * hz * i / rate));
  return WriteWav8(pcm, rate);
}

class SoundService : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioConfig config;
    config.headless = true;
    config.forcedCard = 2;
    AudioConfigure(config);
    StartSoundDriver();
    SetSongRepeat();
    EnableSampleService();
  }
  void TearDown() override {
    StopSoundDriver();
    AudioShutdown();
  }
};

TEST_F(SoundService, SongSoundsAndStopSongSilencesAtOnce) {
  Block song(WriteCmf(OneNote(300, 300), 0));
  PlaySongData(song.p);
  std::vector<int16_t> playing = Render(0.5);
  EXPECT_GT(Rms(playing, 0.1, 0.5, 0), 500);
  EXPECT_GT(Rms(playing, 0.1, 0.5, 1), 500);
  StopSong();
  std::vector<int16_t> after = Render(0.3);
  EXPECT_LT(Rms(after, 0.05, 0.3), 5);
  EXPECT_FALSE(SoundServiceSongPlaying());
}

TEST_F(SoundService, VolumeZeroIsSilentPerSide) {
  Block song(WriteCmf(OneNote(300, 300), 0));
  Block effect(Tone(11025, 440, 1.0, 100));
  PlaySongData(song.p);
  PlaySample(effect.p);
  SetMusicVolume(0, 15);
  SetEffectsVolume(0, 15);
  std::vector<int16_t> out = Render(0.5);
  EXPECT_EQ(Rms(out, 0.05, 0.5, 0), 0);
  EXPECT_GT(Rms(out, 0.05, 0.5, 1), 500);
  SetMusicVolume(0, 0);
  SetEffectsVolume(0, 0);
  out = Render(0.3);
  EXPECT_EQ(Rms(out, 0.05, 0.3, 1), 0);
}

// The song alone is mixed by a shorter way than the song beside an effect;
// an effect of pure silence must leave every sample of the song as it was,
// while it plays and after it has ended.
TEST_F(SoundService, ASilentEffectLeavesTheSongSampleForSample) {
  Block song(WriteCmf(OneNote(60, 100), 0));
  PlaySongData(song.p);
  const std::vector<int16_t> alone = Render(1.2);
  TearDown();
  SetUp();
  Block silence(Tone(11025, 440, 0.3, 0));
  PlaySongData(song.p);
  PlaySample(silence.p);
  const std::vector<int16_t> beside = Render(1.2);
  ASSERT_GT(Rms(alone, 0.05, 0.6), 500);
  ASSERT_EQ(alone.size(), beside.size());
  for (size_t i = 0; i < alone.size(); ++i)
    ASSERT_EQ(alone[i], beside[i]) << "frame " << i / 2 << ", side " << i % 2;
}

TEST_F(SoundService, HalfVolumeIsAboutHalfAsLoud) {
  Block effect(Tone(11025, 440, 1.0, 100));
  PlaySample(effect.p);
  double full = Rms(Render(0.3), 0.05, 0.3);
  SetEffectsVolume(7, 7);
  PlaySample(effect.p);
  double half = Rms(Render(0.3), 0.05, 0.3);
  EXPECT_NEAR(half / full, 7.0 / 15.0, 0.03);
}

TEST_F(SoundService, NewSampleCutsTheOneBefore) {
  Block longOne(Tone(8000, 300, 2.0, 120));
  Block shortOne(Tone(11025, 1000, 0.2, 60));
  PlaySample(longOne.p);
  std::vector<int16_t> first = Render(0.2);
  EXPECT_GT(Rms(first, 0, 0.2), 5000);
  PlaySample(shortOne.p);
  std::vector<int16_t> out = Render(0.5);
  // The short one plays at its own (lower) level, then nothing resumes.
  EXPECT_NEAR(Rms(out, 0.01, 0.19), 60 * 256 * 0.8 / std::sqrt(2.0), 600);
  EXPECT_LT(Rms(out, 0.21, 0.5), 1);
  EXPECT_FALSE(SoundServiceSamplePlaying());
}

TEST_F(SoundService, StopSampleHaltsTheEffectAndKeepsTheSong) {
  Block song(WriteCmf(OneNote(300, 300), 0));
  Block effect(Tone(11025, 440, 1.0, 100));
  PlaySongData(song.p);
  PlaySample(effect.p);
  Render(0.1);
  StopSample();
  EXPECT_FALSE(SoundServiceSamplePlaying());
  EXPECT_TRUE(SoundServiceSongPlaying());
}

// The game frees its effect blocks at exit and reloads its song buffer
// while the old song may still be fading: the service plays its own copy.
TEST_F(SoundService, PlaysOnAfterTheGameReusesOrFreesItsBuffers) {
  {
    Block song(WriteCmf(OneNote(300, 300), 0));
    Block effect(Tone(11025, 440, 1.0, 100));
    PlaySongData(song.p);
    PlaySample(effect.p);
    std::memset(song.p, 0, song.size);
    std::memset(effect.p, 0, effect.size);
  }
  std::vector<int16_t> out = Render(0.5);
  EXPECT_TRUE(SoundServiceSongPlaying());
  EXPECT_TRUE(SoundServiceSamplePlaying());
  EXPECT_GT(Rms(out, 0.1, 0.5), 5000);
}

TEST_F(SoundService, SampleRateIsReadFromTheHeader) {
  // The same 2000 bytes last a quarter second at 8000 Hz, half at 4000 Hz.
  for (uint32_t rate : {8000u, 4000u}) {
    std::vector<uint8_t> pcm(2000, 228);
    Block effect(WriteWav8(pcm, rate));
    PlaySample(effect.p);
    std::vector<int16_t> out = Render(0.7);
    double end = 2000.0 / rate;
    EXPECT_GT(Rms(out, 0, end - 0.01), 5000) << rate;
    EXPECT_LT(Rms(out, end + 0.01, 0.7), 1) << rate;
  }
}

TEST_F(SoundService, RepeatRestartsTheSongAndWithoutItTheSongEnds) {
  Block song(WriteCmf(OneNote(20, 40), 0));  // 0.4 s
  PlaySongData(song.p);
  std::vector<int16_t> out = Render(1.3);
  EXPECT_GE(SoundServiceSongPasses(), 3u);
  EXPECT_TRUE(SoundServiceSongPlaying());
  // Each pass sounds its note again.
  EXPECT_GT(Rms(out, 0.85, 1.0), 500);
  EXPECT_LT(Rms(out, 0.3, 0.4), 50);

  SoundServiceCall(kSndSongRepeat, 0, 0, nullptr);
  PlaySongData(song.p);
  out = Render(1.0);
  EXPECT_FALSE(SoundServiceSongPlaying());
  EXPECT_EQ(SoundServiceSongPasses(), 1u);
  EXPECT_LT(Rms(out, 0.45, 1.0), 5);
}

// The stream written by hand: an explicit Note Off (8n) and running status,
// so that a misread of either changes what is heard and how long it lasts.
TEST_F(SoundService, NoteOffAndRunningStatusKeepTheSongInTime) {
  std::vector<uint8_t> bytes = WriteCmf(OneNote(1, 1), 0);
  uint16_t music = bytes[8] | (bytes[9] << 8);
  bytes.resize(music);
  const uint8_t stream[] = {
      0x00, 0xC0, 0x00,        // program 0
      0x00, 0x90, 60, 127,     // note on
      0x00, 64, 127,           // running status: a second note
      0x1E, 0x80, 60, 64,      // 0.3 s: Note Off with a release velocity
      0x00, 64, 0,             // running status Note Off
      0x81, 0x00, 0x90, 67, 100,  // 1.28 s later (two-byte delta): G
      0x14, 67, 0,             // 0.2 s: off through running status
      0x0A, 0xFF, 0x2F, 0x00,  // 0.1 s: end
      0xAA, 0xBB, 0xCC};       // padding is never played
  bytes.insert(bytes.end(), std::begin(stream), std::end(stream));
  Block song(bytes);
  SoundServiceCall(kSndSongRepeat, 0, 0, nullptr);
  PlaySongData(song.p);
  std::vector<int16_t> out = Render(2.2);
  EXPECT_GT(Rms(out, 0.05, 0.28), 500);    // both notes
  EXPECT_LT(Rms(out, 0.4, 1.55), 5);       // both released
  EXPECT_GT(Rms(out, 1.6, 1.76), 500);     // the G
  EXPECT_LT(Rms(out, 1.85, 2.2), 5);
  // 0.3 + 1.28 + 0.2 + 0.1 = 1.88 s of song.
  Block again(bytes);
  PlaySongData(again.p);
  std::vector<int16_t> part(2 * 82907);  // one frame short of 1.88 s
  SoundServiceRender(part.data(), 82907);
  EXPECT_TRUE(SoundServiceSongPlaying());
  SoundServiceRender(part.data(), 2);
  EXPECT_FALSE(SoundServiceSongPlaying());
}

// A sound card's output is coupled through a capacitor: a voice whose wave is
// one-sided (half or absolute sine) comes out centred on zero, so that a song
// does not spend the headroom on a steady offset.
TEST_F(SoundService, OneSidedWavesLeaveNoOffsetInTheOutput) {
  for (uint8_t wave : {1, 2, 3}) {
    SCOPED_TRACE("waveform " + std::to_string(wave));
    CmfSong song = OneNote(150, 150);
    song.instruments[0][8] = wave;
    song.instruments[0][9] = wave;
    Block block(WriteCmf(song, 0));
    PlaySongData(block.p);
    std::vector<int16_t> out = Render(1.4);
    const size_t a = static_cast<size_t>(0.4 * kSoundRate),
                 b = static_cast<size_t>(1.4 * kSoundRate);
    for (int side = 0; side < 2; ++side) {
      double sum = 0;
      for (size_t i = a; i < b; ++i) sum += out[2 * i + side];
      const double mean = sum / (b - a), rms = Rms(out, 0.4, 1.4, side);
      ASSERT_GT(rms, 500);
      EXPECT_LT(std::fabs(mean), 0.02 * rms) << "side " << side;
    }
    StopSong();
    Render(0.1);
  }
}

TEST_F(SoundService, RhythmModeDrumsSound) {
  CmfSong song;
  song.ticksPerSecond = 100;
  CmfInstrument kick = {0x00, 0x00, 0x0B, 0x00, 0xF8, 0xF6, 0x77, 0x57, 0, 0, 0x08};
  CmfInstrument snare = {0x0C, 0x0C, 0x00, 0x00, 0xF8, 0xF8, 0x56, 0x56, 0, 0, 0};
  song.instruments = {kick, snare};
  song.events = {{0, 0xBB, 0x67, 1}, {0, 0xCB, 0, 0}, {0, 0xCC, 1, 0},
                 {0, 0x9B, 36, 127}, {5, 0x8B, 36, 0},
                 {50, 0x9C, 60, 127}, {55, 0x8C, 60, 0}};
  song.endTick = 100;
  Block block(WriteCmf(song, 0));
  PlaySongData(block.p);
  std::vector<int16_t> out = Render(1.0);
  EXPECT_GT(Rms(out, 0, 0.1), 300);
  EXPECT_GT(Rms(out, 0.5, 0.6), 300);
}

// Damaged songs and samples: never a read outside the block (the sanitizer
// would stop the test), never a hang, at worst silence.
TEST_F(SoundService, DamagedDataIsPlayedSafelyOrNotAtAll) {
  std::vector<uint8_t> good = WriteCmf(OneNote(20, 40), 0);
  auto with = [&](size_t at, std::vector<uint8_t> patch) {
    std::vector<uint8_t> b = good;
    std::copy(patch.begin(), patch.end(), b.begin() + at);
    return b;
  };
  uint16_t music = good[8] | (good[9] << 8);
  const std::vector<std::vector<uint8_t>> songs = {
      {'C', 'T', 'M', 'F'},                          // header cut short
      std::vector<uint8_t>(good.begin(), good.begin() + music + 2),  // cut mid-event
      with(8, {0xFF, 0xFF}),                         // music past the end
      with(6, {0xF0, 0xFF}),                         // instruments past the end
      with(0x24, {0xFF, 0xFF}),                      // absurd instrument count
      with(0x0C, {0, 0}),                            // no clock rate
      with(music, {0x00, 0xFF, 0x01, 0x8F, 0xFF, 0xFF, 0x7F}),  // huge meta length
      with(music, {0x00, 0x40, 0x40}),               // data without status
      with(music, {0x00, 0xC0, 0x7F}),               // program beyond the table
      with(music, {0x00, 0xB0, 0x67}),               // controller cut by the end
  };
  for (size_t i = 0; i < songs.size(); ++i) {
    Block block(songs[i]);
    PlaySongData(block.p);
    Render(0.6);
  }
  // Zero-length events forever, repeating: must not hang the renderer.
  std::vector<uint8_t> spin(good.begin(), good.begin() + music);
  for (int i = 0; i < 100; ++i) spin.insert(spin.end(), {0x00, 0xB0, 0x66, 0x01});
  Block spinning(spin);
  PlaySongData(spinning.p);
  Render(0.2);
  EXPECT_FALSE(SoundServiceSongPlaying());

  std::vector<uint8_t> wav = Tone(8000, 440, 0.1, 100);
  auto wavWith = [&](size_t at, uint32_t v) {
    std::vector<uint8_t> b = wav;
    for (size_t k = 0; k < 4 && at + k < b.size(); ++k) b[at + k] = static_cast<uint8_t>(v >> (8 * k));
    return b;
  };
  const std::vector<std::vector<uint8_t>> samples = {
      wavWith(40, 0xFFFFFFFF),  // data length beyond the block: clamped
      wavWith(24, 0),           // no rate
      wavWith(24, 0xFFFFFFFF),  // absurd rate
      std::vector<uint8_t>(wav.begin(), wav.begin() + 30),  // header cut
      std::vector<uint8_t>(wav.begin(), wav.begin() + 44),  // header, no data
      {},                       // a block of no bytes: no header to read
  };
  for (const auto& bytes : samples) {
    Block block(bytes);
    PlaySample(block.p);
    Render(0.3);
  }
  // A clamped sample plays only what the block holds.
  Block clamped(samples[0]);
  PlaySample(clamped.p);
  std::vector<int16_t> out = Render(0.3);
  EXPECT_GT(Rms(out, 0.01, 0.09), 1000);
  EXPECT_LT(Rms(out, 0.11, 0.3), 1);
}

// A song in memory the machine does not know (not a heap block): read
// only as far as its own end of track, never a byte past the vector.
TEST_F(SoundService, UnknownMemoryIsReadOnlyToTheSongsEnd) {
  std::vector<uint8_t> song = WriteCmf(OneNote(300, 300), 0);
  EXPECT_EQ(CmfMeasure(song.data(), 24576), song.size());
  PlaySongData(song.data());
  EXPECT_GT(Rms(Render(0.3), 0.1, 0.3), 500);
  // The same song cut off: the measure stops at the limit it was given.
  std::vector<uint8_t> cut(song.begin(), song.end() - 3);
  EXPECT_EQ(CmfMeasure(cut.data(), static_cast<uint32_t>(cut.size())), cut.size());
  EXPECT_EQ(CmfMeasure(reinterpret_cast<const uint8_t*>("JUNKJUNK"), 8), 4u);
}

TEST(SoundDriver, VolumesPackBothSidesIntoBx) {
  SoundServiceClearLog();
  SetEffectsVolume(3, 12);
  SetMusicVolume(15, 0);
  const auto& log = SoundServiceLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].function, kSndEffectsVolume);
  EXPECT_EQ(log[0].bx, 3 * 16 + 12);
  EXPECT_EQ(log[1].function, kSndMusicVolume);
  EXPECT_EQ(log[1].bx, 0xF0);
}

TEST(SoundDriver, DetectionFollowsTheOutputOrTheForcedCard) {
  struct Case {
    int forced;
    std::string out;
    uint16_t blaster;
    uint16_t adlib;
  };
  const Case cases[] = {
      {-1, "", 0xFFFF, 0},           // headless, nothing to play into
      {-1, "/dev/null", 0x220, 1},   // a WAV file is an output
      {0, "/dev/null", 0xFFFF, 0},
      {1, "", 0xFFFF, 1},
      {2, "", 0x220, 1},
  };
  for (const Case& c : cases) {
    AudioConfig config;
    config.headless = true;
    config.forcedCard = c.forced;
    config.outFile = c.out;
    AudioConfigure(config);
    StartSoundDriver();
    EXPECT_EQ(DetectBlaster(), c.blaster) << c.forced << c.out;
    EXPECT_EQ(DetectAdlib(), c.adlib) << c.forced << c.out;
    StopSoundDriver();
  }
  AudioShutdown();
}

}  // namespace
