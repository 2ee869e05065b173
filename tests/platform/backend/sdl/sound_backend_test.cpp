// Where the service's sound goes: the virtual clock and a WAV file
// headless, an SDL device (or none) in the window back end.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "input_sound/sound_driver.h"
#include "platform/backend/audio_backend.h"
#include "platform/dos/memory.h"
#include "platform/dos/soundservice.h"
#include "support/game_dir.h"
#include "wav.h"

namespace {

std::string TempWav(const char* name) {
  return (std::filesystem::temp_directory_path() /
          (std::string("torvane-") + name + "-" + std::to_string(getpid()) + ".wav"))
      .string();
}

std::vector<int16_t> ReadPcm(const std::string& path, WavInfo* info) {
  std::string bytes = ReadWholeFile(path);
  std::vector<int16_t> pcm;
  if (!ReadWav(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), info, nullptr))
    return pcm;
  pcm.resize(info->dataBytes / 2);
  std::memcpy(pcm.data(), bytes.data() + info->dataOffset, pcm.size() * 2);
  return pcm;
}

// A half-second square wave at 8000 Hz, as an effect block in the heap.
uint8_t* SquareEffect(uint32_t* size) {
  std::vector<uint8_t> pcm(4000);
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = (i / 10) % 2 ? 200 : 56;
  std::vector<uint8_t> wav = WriteWav8(pcm, 8000);
  *size = static_cast<uint32_t>(wav.size());
  uint8_t* block = HeapGet(*size);
  std::memcpy(block, wav.data(), wav.size());
  return block;
}

void PlayScene(uint8_t* effect) {
  StartSoundDriver();
  EnableSampleService();
  SetEffectsVolume(15, 8);
  PlaySample(effect);
}

TEST(SoundBackend, HeadlessFileHoldsExactlyWhatTheServicePlayed) {
  uint32_t size;
  uint8_t* effect = SquareEffect(&size);
  std::string path = TempWav("headless");
  AudioConfig config;
  config.headless = true;
  config.outFile = path;
  AudioConfigure(config);
  PlayScene(effect);
  AudioAdvanceTo(200);
  AudioAdvanceTo(150);  // the clock never runs back
  AudioAdvanceTo(700);
  StopSoundDriver();
  AudioShutdown();
  AudioShutdown();  // twice is harmless

  WavInfo info;
  std::vector<int16_t> file = ReadPcm(path, &info);
  std::filesystem::remove(path);
  EXPECT_EQ(info.rate, kSoundRate);
  EXPECT_EQ(info.channels, 2);
  ASSERT_EQ(file.size(), 2u * kSoundRate * 700 / 1000);

  // The same calls rendered directly give the same samples.
  AudioConfig plain;
  plain.headless = true;
  AudioConfigure(plain);
  PlayScene(effect);
  std::vector<int16_t> direct(file.size());
  SoundServiceRender(direct.data(), static_cast<uint32_t>(direct.size() / 2));
  StopSoundDriver();
  AudioShutdown();
  HeapFree(effect, size);
  EXPECT_EQ(file, direct);
  // Left at full level, right at about half; silent after the effect.
  double left = 0, right = 0;
  for (size_t i = 0; i < 2 * 8000; i += 2) left += std::abs(file[i]), right += std::abs(file[i + 1]);
  EXPECT_NEAR(right / left, 8.0 / 15.0, 0.02);
  for (size_t i = 2 * 23000; i < file.size(); ++i) ASSERT_EQ(file[i], 0) << i;
}

// The window back end: a device when SDL can open one, none (and no error)
// when it cannot; --sound=none opens nothing at all.
TEST(SoundBackend, WindowDetectsADeviceOnlyWhenOneOpens) {
  struct Case {
    const char* driver;
    int forced;
    int card;
  };
  const Case cases[] = {{"dummy", -1, 2}, {"no-such-driver", -1, 0}, {"dummy", 0, 0},
                        {"no-such-driver", 1, 1}};
  for (const Case& c : cases) {
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    AudioConfig config;
    config.forcedCard = c.forced;
    AudioConfigure(config);
    EXPECT_EQ(AudioDetectedCard(), c.card) << c.driver << " " << c.forced;
    AudioShutdown();
  }
  unsetenv("SDL_AUDIODRIVER");
}

// With no device, the file still follows the wall clock.
TEST(SoundBackend, WindowWithoutADeviceStillWritesTheFile) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::string path = TempWav("window");
  AudioConfig config;
  config.outFile = path;
  AudioConfigure(config);
  EXPECT_EQ(AudioDetectedCard(), 2);
  uint32_t size;
  uint8_t* effect = SquareEffect(&size);
  PlayScene(effect);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  AudioShutdown();
  StopSoundDriver();
  HeapFree(effect, size);
  unsetenv("SDL_AUDIODRIVER");
  WavInfo info;
  std::vector<int16_t> file = ReadPcm(path, &info);
  std::filesystem::remove(path);
  double seconds = file.size() / 2.0 / kSoundRate;
  EXPECT_GT(seconds, 0.2);
  EXPECT_LT(seconds, 1.5);
  int16_t peak = 0;
  for (int16_t s : file) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
  EXPECT_GT(peak, 10000);
}

// The audio thread renders while the game thread starts and stops songs
// and effects as fast as it can: nothing may tear (the sanitizers watch).
TEST(SoundBackend, GameAndAudioThreadsShareTheServiceSafely) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string path = TempWav("threads");
  AudioConfig config;
  config.outFile = path;
  AudioConfigure(config);
  ASSERT_EQ(AudioDetectedCard(), 2);
  uint32_t size;
  uint8_t* effect = SquareEffect(&size);
  std::vector<uint8_t> song = {'C', 'T', 'M', 'F', 1, 1, 0x28, 0, 0x38, 0, 48, 0, 100, 0};
  song.resize(0x28, 0);
  song[0x24] = 1;
  const uint8_t instrument[16] = {0x21, 0x21, 0x10, 0x00, 0xF0, 0xF0, 0x00, 0x0F, 0, 0, 0x06};
  song.insert(song.end(), instrument, instrument + 16);
  const uint8_t music[] = {0x00, 0x90, 60, 100, 0x0A, 60, 0, 0x00, 0xFF, 0x2F, 0x00};
  song.insert(song.end(), music, music + sizeof music);
  uint8_t* songBlock = HeapGet(static_cast<uint32_t>(song.size()));
  std::memcpy(songBlock, song.data(), song.size());
  StartSoundDriver();
  EnableSampleService();
  SetSongRepeat();
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  for (int i = 0; std::chrono::steady_clock::now() < until; ++i) {
    PlaySongData(songBlock);
    PlaySample(effect);
    SetMusicVolume(i % 16, 15 - i % 16);
    if (i % 3 == 0) StopSample();
    if (i % 5 == 0) StopSong();
  }
  PlaySongData(songBlock);
  PlaySample(effect);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  StopSoundDriver();
  AudioShutdown();
  HeapFree(effect, size);
  HeapFree(songBlock, static_cast<uint32_t>(song.size()));
  unsetenv("SDL_AUDIODRIVER");
  WavInfo info;
  std::vector<int16_t> file = ReadPcm(path, &info);
  std::filesystem::remove(path);
  int16_t peak = 0;
  for (int16_t v : file) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(v)));
  EXPECT_GT(file.size() / 2.0 / kSoundRate, 0.2);
  EXPECT_GT(peak, 1000);
}

}  // namespace
