/*
 * Plays a song or an effect through the sound service and gathers the stereo samples in memory,
 * which the preview functions then save as a WAV file. Both renders copy the data to the game
 * heap, start the service, send the commands, pull chunks while it reports playing, and stop it
 * before the copy is freed. An empty result stands for failure, and Save turns it into false
 * before it opens a file.
 */
#include "sound_preview.h"

#include <cstring>
#include <fstream>

#include "input_sound/sound_driver.h"
#include "platform/dos/memory.h"
#include "platform/dos/soundservice.h"
#include "wav.h"

namespace {

// A tenth of a second. The playing test runs between chunks, so a render can pass its end or its
// limit by up to one chunk.
constexpr uint32_t kChunk = kSoundRate / 10;
constexpr double kTailSeconds = 0.5;  // release tails after the end

// The service reads what the game would hand it: a block of its memory.
struct HeapCopy {
  explicit HeapCopy(const std::vector<uint8_t>& bytes)
      : size(static_cast<uint32_t>(bytes.size())), p(HeapGet(size)) {
    if (p) std::memcpy(p, bytes.data(), size);
  }
  ~HeapCopy() {
    if (p) HeapFree(p, size);
  }
  // Must stay declared before p: members are initialised in declaration order, and HeapGet(size)
  // needs this value.
  uint32_t size;
  uint8_t* p;
};

template <typename Playing>
std::vector<int16_t> RenderWhile(Playing playing, double maxSeconds) {
  std::vector<int16_t> out;
  std::vector<int16_t> chunk(2 * kChunk);
  // Counts samples, not frames, hence the doubling for two channels: 60 seconds at 44100 Hz make
  // 5292000.
  size_t limit = static_cast<size_t>(maxSeconds * kSoundRate) * 2;
  while (playing() && out.size() < limit) {
    SoundServiceRender(chunk.data(), kChunk);
    out.insert(out.end(), chunk.begin(), chunk.end());
  }
  chunk.resize(2 * static_cast<size_t>(kTailSeconds * kSoundRate));
  SoundServiceRender(chunk.data(), static_cast<uint32_t>(chunk.size() / 2));
  out.insert(out.end(), chunk.begin(), chunk.end());
  return out;
}

bool Save(const std::vector<int16_t>& stereo, const std::string& path) {
  if (stereo.empty()) return false;
  std::vector<uint8_t> bytes = WriteWav16(stereo, kSoundRate);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

std::vector<int16_t> RenderSong(const std::vector<uint8_t>& song, double maxSeconds,
                                bool repeat) {
  HeapCopy block(song);
  if (!block.p) return {};
  SoundServiceStart();
  // The repeat setting is sent before the song starts; with repeat on, maxSeconds is what bounds
  // the render.
  SoundServiceCall(kSndSongRepeat, 0, repeat ? 1 : 0, nullptr);
  SoundServiceCall(kSndPlaySong, 0, 0, block.p);
  std::vector<int16_t> out =
      SoundServiceSongPlaying() ? RenderWhile(SoundServiceSongPlaying, maxSeconds)
                                : std::vector<int16_t>{};
  SoundServiceStop();
  return out;
}

std::vector<int16_t> RenderEffect(const std::vector<uint8_t>& effect) {
  HeapCopy block(effect);
  if (!block.p) return {};
  SoundServiceStart();
  SoundServiceCall(kSndSampleService, 0, 1, nullptr);
  SoundServiceCall(kSndPlaySample, 0, 0, block.p);
  std::vector<int16_t> out =
      SoundServiceSamplePlaying() ? RenderWhile(SoundServiceSamplePlaying, 60)
                                  : std::vector<int16_t>{};
  SoundServiceStop();
  return out;
}

bool RenderSongPreview(const std::vector<uint8_t>& song, const std::string& path,
                       double maxSeconds) {
  return Save(RenderSong(song, maxSeconds), path);
}

bool RenderEffectPreview(const std::vector<uint8_t>& effect, const std::string& path) {
  return Save(RenderEffect(effect), path);
}

bool RenderSoundPreview(const std::vector<uint8_t>& data, const std::string& path) {
  if (data.size() >= 4 && std::memcmp(data.data(), "CTMF", 4) == 0)
    return RenderSongPreview(data, path);
  if (data.size() >= 4 && std::memcmp(data.data(), "RIFF", 4) == 0)
    return RenderEffectPreview(data, path);
  return false;
}
