// The effects and songs of the data set, read back by our readers, by sox
// and AdPlug, and played through the game's sound service.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "cmf.h"
#include "graphics/images.h"
#include "input_sound/effects.h"
#include "input_sound/sound.h"
#include "platform/dos/memory.h"
#include "platform/dos/soundservice.h"
#include "sound_effects.h"
#include "sound_music.h"
#include "sound_preview.h"
#include "support/game_dir.h"
#include "wav.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> DataFile(const char* name) {
  std::string s = ReadWholeFile(std::string(TORVANE_GAME_DIR) + "/" + name);
  return std::vector<uint8_t>(s.begin(), s.end());
}

bool HaveTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Files for the outside tools, removed when the tests end.
struct ScratchFiles {
  fs::path dir = fs::temp_directory_path() / ("torvane-sound-" + std::to_string(getpid()));
  ~ScratchFiles() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

std::string Scratch(const std::string& name) {
  static ScratchFiles files;
  fs::create_directories(files.dir);
  return (files.dir / name).string();
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  return out;
}

double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
  double sum = 0;
  to = std::min(to, s.size());
  for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return to > from ? std::sqrt(sum / (to - from)) : 0;
}

// Every effect, where it lies in TRVW.DAT.
std::vector<std::vector<uint8_t>> Effects() {
  std::vector<uint8_t> file = DataFile("TRVW.DAT");
  std::vector<std::vector<uint8_t>> out;
  size_t at = 0;
  for (int n = 1; n <= 12 && at + EffectSizes[n] <= file.size(); ++n) {
    out.emplace_back(file.begin() + at, file.begin() + at + EffectSizes[n]);
    at += EffectSizes[n];
  }
  return out;
}

std::vector<uint8_t> Song(int n) {
  std::vector<uint8_t> file = DataFile("TRVM.DAT");
  const DataIndexRow& row = DataIndex[26 + n];
  if (row.offset + row.length > file.size()) return {};
  return std::vector<uint8_t>(file.begin() + row.offset, file.begin() + row.offset + row.length);
}

TEST(SoundData, GeneratorAndGameAgreeOnEveryLength) {
  ASSERT_EQ(EffectSizes[0], kEffectCount);
  uint32_t effects = 0, songs = 0;
  for (int n = 1; n <= kEffectCount; ++n) {
    EXPECT_EQ(kEffectFileBytes[n], EffectSizes[n]) << "effect " << n;
    effects += EffectSizes[n];
  }
  for (int n = 1; n <= kSongCount; ++n) {
    EXPECT_EQ(kSongEntryBytes[n], DataIndex[26 + n].length) << "song " << n;
    EXPECT_EQ(DataIndex[26 + n].offset, songs) << "song " << n;
    songs += DataIndex[26 + n].length;
  }
  EXPECT_EQ(DataFile("TRVW.DAT").size(), effects);
  EXPECT_EQ(DataFile("TRVM.DAT").size(), songs);
}

TEST(SoundData, EveryEffectIsAnEightBitMonoWaveOfItsExactLength) {
  std::vector<std::vector<uint8_t>> effects = Effects();
  ASSERT_EQ(effects.size(), 12u);
  for (int n = 1; n <= 12; ++n) {
    const std::vector<uint8_t>& e = effects[n - 1];
    WavInfo info;
    std::string error;
    ASSERT_TRUE(ReadWav(e.data(), e.size(), &info, &error)) << n << ": " << error;
    EXPECT_EQ(info.channels, 1) << n;
    EXPECT_EQ(info.bits, 8) << n;
    EXPECT_EQ(info.dataOffset, 44u) << n;
    EXPECT_EQ(info.dataBytes, e.size() - 44) << n;
    EXPECT_GE(info.rate, 8000u) << n;
    EXPECT_LE(info.rate, 11025u) << n;
    // What the sound service reads: rate at 24, length at 40.
    EXPECT_EQ(e[24] | e[25] << 8, static_cast<int>(info.rate)) << n;
    EXPECT_EQ(e[40] | e[41] << 8 | e[42] << 16, static_cast<int>(e.size() - 44)) << n;
  }
}

// Heard in a game: an effect starts the moment it is asked for, is clearly
// audible, and ends on the silent midpoint so that it never clicks.
TEST(SoundData, EffectsStartAtOnceAndEndInSilence) {
  std::vector<std::vector<uint8_t>> effects = Effects();
  ASSERT_EQ(effects.size(), 12u);
  for (int n = 1; n <= 12; ++n) {
    const std::vector<uint8_t>& e = effects[n - 1];
    uint32_t rate = e[24] | e[25] << 8;
    size_t onset = 44;
    while (onset < e.size() && std::abs(e[onset] - 128) < 24) ++onset;
    EXPECT_LT((onset - 44) * 1000.0 / rate, 5.0) << "effect " << n << " starts late";
    int peak = 0;
    for (size_t i = 44; i < e.size(); ++i) peak = std::max(peak, std::abs(e[i] - 128));
    EXPECT_GT(peak, 40) << "effect " << n << " is too quiet";
    for (size_t i = e.size() - rate / 500; i < e.size(); ++i)
      ASSERT_LE(std::abs(e[i] - 128), 2) << "effect " << n << " ends on a step";
  }
  // The long ones carry their sound through, the ticks and clicks do not.
  auto tailRms = [&](int n) {
    const std::vector<uint8_t>& e = effects[n - 1];
    double sum = 0;
    size_t from = 44 + (e.size() - 44) / 2;
    for (size_t i = from; i < e.size(); ++i) sum += (e[i] - 128.0) * (e[i] - 128.0);
    return std::sqrt(sum / (e.size() - from));
  };
  EXPECT_GT(tailRms(5), 3.0);   // a big explosion still rumbles halfway
  EXPECT_LT(tailRms(8), 1.0);   // the tick is over long before
}

// The mix must not jump when an effect starts, ends or is cut off by the
// next one, and no effect is clipped in its own data.
TEST(SoundData, EveryEffectFadesFromAndToTheMidpointAndNeverClips) {
  std::vector<std::vector<uint8_t>> effects = Effects();
  ASSERT_EQ(effects.size(), 12u);
  for (int n = 1; n <= 12; ++n) {
    const std::vector<uint8_t>& e = effects[n - 1];
    const uint32_t rate = e[24] | e[25] << 8;
    EXPECT_EQ(e[44], 128) << "effect " << n << " starts on a step";
    EXPECT_EQ(e.back(), 128) << "effect " << n << " ends on a step";
    // Half a millisecond in, a fade has not yet reached a third of full scale.
    for (size_t i = 44; i < 44 + rate / 2000; ++i)
      ASSERT_LE(std::abs(e[i] - 128), 40) << "effect " << n << " jumps in at sample " << i - 44;
    int clipped = 0, peak = 0;
    for (size_t i = 44; i < e.size(); ++i) {
      if (e[i] == 0 || e[i] == 255) ++clipped;
      peak = std::max(peak, std::abs(e[i] - 128));
    }
    EXPECT_EQ(clipped, 0) << "effect " << n;
    EXPECT_LE(peak, 120) << "effect " << n << " leaves no headroom";
  }
}

// What the ear takes from an effect: how much of it lies below 200 Hz,
// how long it stays within 30 dB of its loudest 10 ms, and how many
// separate reports it opens with.
struct EffectShape {
  double lowShare = 0;
  double seconds = 0;
  int reports = 0;
};

EffectShape ShapeOf(const std::vector<uint8_t>& e) {
  const uint32_t rate = e[24] | e[25] << 8;
  const double a = 1.0 - std::exp(-2.0 * 3.14159265358979 * 200 / rate);
  double low = 0, lowEnergy = 0, energy = 0;
  const size_t window = rate / 100;
  std::vector<double> windows;
  double sum = 0;
  for (size_t i = 44; i < e.size(); ++i) {
    const double x = e[i] - 128.0;
    low += a * (x - low);
    lowEnergy += low * low;
    energy += x * x;
    sum += x * x;
    if ((i - 44 + 1) % window == 0) {
      windows.push_back(std::sqrt(sum / window));
      sum = 0;
    }
  }
  EffectShape s;
  s.lowShare = energy > 0 ? lowEnergy / energy : 0;
  const double loudest = *std::max_element(windows.begin(), windows.end());
  size_t last = 0;
  for (size_t w = 0; w < windows.size(); ++w)
    if (windows[w] > loudest * 0.0316) last = w;
  s.seconds = (last + 1) / 100.0;
  // A report: loudness that at least doubles within 20 ms, in the first
  // fifth of a second (later ones are echoes).
  for (size_t w = 0; w < windows.size() && w < 20; ++w) {
    const double before = w >= 2 ? windows[w - 2] : 0;
    if (windows[w] > loudest * 0.3 && windows[w] > 2.0 * before) {
      ++s.reports;
      w += 2;
    }
  }
  return s;
}

TEST(SoundData, BlastsHaveLowEndAndTheFourGunsSoundApart) {
  std::vector<std::vector<uint8_t>> effects = Effects();
  ASSERT_EQ(effects.size(), 12u);
  for (int n : {EffectAirBurst, EffectThump, EffectExplosion}) {
    const EffectShape s = ShapeOf(effects[n - 1]);
    EXPECT_GT(s.lowShare, 0.25) << "effect " << n << " has no boom";
    EXPECT_GT(s.seconds, 0.4) << "effect " << n << " is over too soon";
  }
  const EffectShape pistol = ShapeOf(effects[EffectPistol - 1]);
  const EffectShape rifle = ShapeOf(effects[EffectRifle - 1]);
  const EffectShape burst = ShapeOf(effects[EffectAssaultRifle - 1]);
  const EffectShape heavy = ShapeOf(effects[EffectMachineGun - 1]);
  EXPECT_EQ(burst.reports, 3) << "the M-16 fires a three-round burst";
  for (int n : {EffectPistol, EffectRifle, EffectMachineGun})
    EXPECT_EQ(ShapeOf(effects[n - 1]).reports, 1) << "effect " << n << " fires one round";
  // The rifle carries furthest; the machine gun's round is the deepest;
  // the pistol is the lightest of the single shots.
  EXPECT_GT(rifle.seconds, 1.5 * pistol.seconds);
  EXPECT_GT(rifle.seconds, heavy.seconds);
  EXPECT_GT(heavy.lowShare, 1.3 * rifle.lowShare);
  EXPECT_GT(rifle.lowShare, 1.3 * pistol.lowShare);
}

TEST(SoundData, SoxReadsEveryEffectAtItsLength) {
  ASSERT_TRUE(HaveTool("sox")) << "sox is not installed (tools/deps.sh installs it)";
  std::vector<std::vector<uint8_t>> effects = Effects();
  ASSERT_EQ(effects.size(), 12u);
  for (int n = 1; n <= 12; ++n) {
    std::string path = Scratch("effect" + std::to_string(n) + ".wav");
    WriteBytes(path, effects[n - 1]);
    std::string samples = Output("sox --i -s " + path + " 2>&1");
    EXPECT_EQ(std::atol(samples.c_str()), static_cast<long>(effects[n - 1].size() - 44)) << n << ": " << samples;
    std::string stat = Output("sox " + path + " -n stat 2>&1");
    size_t at = stat.find("Maximum amplitude:");
    ASSERT_NE(at, std::string::npos) << stat;
    EXPECT_GT(std::atof(stat.c_str() + at + 18), 0.3) << n;
  }
}

// Every song: a whole CMF with an end of track, zeros after it, the drums
// in rhythm mode and a tune on several voices, each note released before
// the end so the repeat starts clean.
TEST(SoundData, EverySongParsesAndLoopsClean) {
  for (int n = 1; n <= 4; ++n) {
    std::vector<uint8_t> song = Song(n);
    ASSERT_EQ(song.size(), kSongEntryBytes[n]) << n;
    CmfRead read;
    std::string error;
    ASSERT_TRUE(ReadCmf(song.data(), song.size(), &read, &error)) << n << ": " << error;
    EXPECT_TRUE(read.sawEndOfTrack) << n;
    for (size_t i = read.musicEnd; i < song.size(); ++i) ASSERT_EQ(song[i], 0) << n;
    double seconds = double(read.endTick) / read.ticksPerSecond;
    EXPECT_GE(seconds, 45) << n;
    EXPECT_LE(seconds, 240) << n;
    std::map<int, int> sounding;  // channel * 128 + note -> count
    std::set<int> melodic;
    bool rhythm = false, drums = false;
    for (const CmfEvent& e : read.events) {
      int kind = e.status & 0xF0, ch = e.status & 0x0F;
      if (kind == 0xB0 && e.a == 0x67 && e.b) rhythm = true;
      if (kind == 0xC0) {
        EXPECT_LT(e.a, read.instruments.size()) << n;
      }
      if (kind == 0x90 && e.b > 0) {
        ++sounding[ch * 128 + e.a];
        if (ch >= 11) drums = true;
        else melodic.insert(ch);
      } else if (kind == 0x80 || kind == 0x90) {
        EXPECT_GT(sounding[ch * 128 + e.a]--, 0) << n << ": release of a silent note";
      }
    }
    for (const auto& [key, count] : sounding) EXPECT_EQ(count, 0) << n << ": note " << key << " held over the loop";
    EXPECT_TRUE(rhythm && drums) << n;
    EXPECT_GE(melodic.size(), 3u) << n;
  }
}

// Through the game's service: the song sounds from its start and ends
// where its events say.
TEST(SoundData, EverySongPlaysThroughTheServiceForItsLength) {
  for (int n = 1; n <= 4; ++n) {
    std::vector<uint8_t> song = Song(n);
    CmfRead read;
    ASSERT_TRUE(ReadCmf(song.data(), song.size(), &read, nullptr));
    double seconds = double(read.endTick) / read.ticksPerSecond;
    std::vector<int16_t> start = RenderSong(song, 6);
    ASSERT_GE(start.size(), 2u * 6 * kSoundRate) << n;
    for (int second = 0; second < 6; ++second) {
      double level = Rms(start, 2 * second * kSoundRate, 2 * (second + 1) * kSoundRate);
      EXPECT_GT(level, 800) << "song " << n << " second " << second;
    }
    // Its length, without synthesizing it: the service counts time alone.
    std::vector<uint8_t> copy = song;
    uint8_t* block = HeapGet(static_cast<uint32_t>(copy.size()));
    std::copy(copy.begin(), copy.end(), block);
    SoundServiceStart();
    SoundServiceCall(30, 0, 0, block);
    uint32_t frames = 0;
    while (SoundServiceSongPlaying() && frames < 600 * kSoundRate) {
      SoundServiceSkip(441);
      frames += 441;
    }
    SoundServiceStop();
    HeapFree(block, static_cast<uint32_t>(copy.size()));
    EXPECT_NEAR(double(frames) / kSoundRate, seconds, 0.02) << n;
  }
}

// At the repeat the song starts over at once: the music goes on straight
// through the loop point, with no gap of silence.
TEST(SoundData, EverySongRepeatsWithoutAGap) {
  for (int n = 1; n <= 4; ++n) {
    std::vector<uint8_t> song = Song(n);
    CmfRead read;
    ASSERT_TRUE(ReadCmf(song.data(), song.size(), &read, nullptr));
    uint32_t loop = static_cast<uint32_t>(uint64_t(read.endTick) * kSoundRate / read.ticksPerSecond);
    uint8_t* block = HeapGet(static_cast<uint32_t>(song.size()));
    std::copy(song.begin(), song.end(), block);
    SoundServiceStart();
    SoundServiceCall(29, 0, 1, nullptr);
    SoundServiceCall(30, 0, 0, block);
    SoundServiceSkip(loop - kSoundRate);
    std::vector<int16_t> out(2 * 2 * kSoundRate);
    SoundServiceRender(out.data(), 2 * kSoundRate);
    EXPECT_EQ(SoundServiceSongPasses(), 1u) << n;
    EXPECT_TRUE(SoundServiceSongPlaying()) << n;
    SoundServiceStop();
    HeapFree(block, static_cast<uint32_t>(song.size()));
    for (uint32_t at = 0; at < 2 * kSoundRate; at += kSoundRate / 10)
      EXPECT_GT(Rms(out, 2 * at, 2 * (at + kSoundRate / 10)), 150)
          << "song " << n << " drops out " << at * 1000 / kSoundRate << " ms around the loop";
  }
}

// AdPlug's own CMF player, an independent reading of the same files.
TEST(SoundData, AdplayPlaysEverySongForItsLength) {
  ASSERT_TRUE(HaveTool("adplay")) << "adplay is not installed (tools/deps.sh installs it)";
  std::string jobs;
  for (int n = 1; n <= 4; ++n) {
    std::string cmf = Scratch("song" + std::to_string(n) + ".cmf");
    WriteBytes(cmf, Song(n));
    jobs += "adplay -O disk -d " + Scratch("song" + std::to_string(n) + ".wav") +
            " -e nuked -o -f 22050 --16bit --stereo " + cmf + " >/dev/null 2>&1 & ";
  }
  std::system((jobs + "wait").c_str());
  for (int n = 1; n <= 4; ++n) {
    std::vector<uint8_t> song = Song(n);
    CmfRead read;
    ASSERT_TRUE(ReadCmf(song.data(), song.size(), &read, nullptr));
    double seconds = double(read.endTick) / read.ticksPerSecond;
    std::string wav = ReadWholeFile(Scratch("song" + std::to_string(n) + ".wav"));
    WavInfo info;
    std::string error;
    ASSERT_TRUE(ReadWav(reinterpret_cast<const uint8_t*>(wav.data()), wav.size(), &info, &error))
        << n << ": " << error;
    ASSERT_EQ(info.bits, 16);
    double played = double(info.dataBytes) / 2 / info.channels / info.rate;
    EXPECT_NEAR(played, seconds, 0.5) << n;
    std::vector<int16_t> pcm(info.dataBytes / 2);
    std::memcpy(pcm.data(), wav.data() + info.dataOffset, pcm.size() * 2);
    EXPECT_GT(Rms(pcm, 0, pcm.size()), 800) << n;
    // Both players rise and fall together: the loudness of each half
    // second over the first 30 seconds correlates between them.
    std::vector<int16_t> ours = RenderSong(song, 30);
    std::vector<double> a, b;
    for (double t = 0; t + 0.5 <= 30; t += 0.5) {
      a.push_back(Rms(ours, 2 * size_t(t * kSoundRate), 2 * size_t((t + 0.5) * kSoundRate)));
      b.push_back(Rms(pcm, 2 * size_t(t * info.rate), 2 * size_t((t + 0.5) * info.rate)));
    }
    double ma = 0, mb = 0;
    for (size_t i = 0; i < a.size(); ++i) ma += a[i] / a.size(), mb += b[i] / b.size();
    double cov = 0, va = 0, vb = 0;
    for (size_t i = 0; i < a.size(); ++i) {
      cov += (a[i] - ma) * (b[i] - mb);
      va += (a[i] - ma) * (a[i] - ma);
      vb += (b[i] - mb) * (b[i] - mb);
    }
    EXPECT_GT(cov / std::sqrt(va * vb), 0.5) << "song " << n << " sounds unlike AdPlug's reading";
  }
}

// The game's mix as a new player hears it: songs at music volume 7 and
// effects at volume 8, the settings' defaults.
struct Mix {
  std::vector<uint8_t> song;
  uint8_t* songBlock = nullptr;
  std::vector<uint8_t*> effectBlocks;
  explicit Mix(int songNumber, OplCore core = kDefaultOplCore) : song(Song(songNumber)) {
    songBlock = HeapGet(static_cast<uint32_t>(song.size()));
    std::copy(song.begin(), song.end(), songBlock);
    for (const std::vector<uint8_t>& e : Effects()) {
      effectBlocks.push_back(HeapGet(static_cast<uint32_t>(e.size())));
      std::copy(e.begin(), e.end(), effectBlocks.back());
    }
    SoundServiceSetOplCore(core);
    SoundServiceStart();
    SoundServiceCall(29, 0, 1, nullptr);
    SoundServiceCall(62, 0, 1, nullptr);
  }
  ~Mix() {
    SoundServiceStop();
    SoundServiceSetOplCore(kDefaultOplCore);
    std::vector<std::vector<uint8_t>> effects = Effects();
    for (size_t n = effectBlocks.size(); n-- > 0;)
      HeapFree(effectBlocks[n], static_cast<uint32_t>(effects[n].size()));
    HeapFree(songBlock, static_cast<uint32_t>(song.size()));
  }
  void Volumes(int music, int effects) {
    SoundServiceCall(34, 0, static_cast<uint16_t>(music * 17), nullptr);
    SoundServiceCall(33, 0, static_cast<uint16_t>(effects * 17), nullptr);
  }
  void PlaySong() { SoundServiceCall(30, 0, 0, songBlock); }
  void PlayEffect(int n) { SoundServiceCall(58, 0, 0, effectBlocks[n - 1]); }
  std::vector<int16_t> Render(double seconds) {
    std::vector<int16_t> out(2 * static_cast<size_t>(seconds * kSoundRate));
    SoundServiceRender(out.data(), static_cast<uint32_t>(out.size() / 2));
    return out;
  }
};

double Dbfs(double rms) { return 20 * std::log10(rms / 32768 + 1e-12); }

double LoudestFifth(const std::vector<int16_t>& s) {
  const size_t window = 2 * kSoundRate / 5;
  double best = 0;
  for (size_t at = 0; at + window <= s.size(); at += window / 8) best = std::max(best, Rms(s, at, at + window));
  return best;
}

TEST(SoundData, MusicSitsNearMinus18DbfsAndEffectsAFewDbAboveIt) {
  double music = 0;
  for (int n = 1; n <= 4; ++n) {
    Mix mix(n);
    mix.Volumes(7, 8);
    mix.PlaySong();
    const double level = Dbfs(Rms(mix.Render(30), 0, SIZE_MAX));
    EXPECT_NEAR(level, -18.0, 2.0) << "song " << n;
    music += level / 4;
  }
  Mix mix(1);
  mix.Volumes(0, 8);
  for (int n = 1; n <= 12; ++n) {
    mix.PlayEffect(n);
    const double level = Dbfs(LoudestFifth(mix.Render(2)));
    EXPECT_LT(level, music + 4.5) << "effect " << n << " drowns the music";
  }
  // The big ones are heard over it, not under it.
  for (int n : {EffectAirBurst, EffectExplosion, EffectRifle, EffectMachineGun}) {
    mix.PlayEffect(n);
    EXPECT_GT(Dbfs(LoudestFifth(mix.Render(2))), music) << "effect " << n;
  }
}

// Everything at 15 with the loudest effects fired again and again over
// the loudest song: held under full scale, and the music is not left
// pumping below its own level once they are over.
TEST(SoundData, FullVolumeWithEffectsOnTopNeverClips) {
  Mix mix(2);
  mix.Volumes(15, 15);
  mix.PlaySong();
  const double alone = Rms(mix.Render(3), 0, SIZE_MAX);
  int peak = 0;
  for (int k = 0; k < 24; ++k) {
    mix.PlayEffect(k % 2 ? EffectExplosion : EffectMachineGun);
    for (int16_t v : mix.Render(0.35)) peak = std::max(peak, std::abs(int(v)));
  }
  EXPECT_LT(peak, 32000);
  EXPECT_GT(peak, 20000) << "the effects were not heard";
  mix.Render(2);
  EXPECT_NEAR(Dbfs(Rms(mix.Render(3), 0, SIZE_MAX)), Dbfs(alone), 3.0);
}

// Every core of --opl= plays every song at about the same loudness (a
// calibration slip would be 6 dB; MAME's drums differ a little).
TEST(SoundData, EveryFmCorePlaysTheSongsAtOneLevel) {
  for (int n = 1; n <= 4; ++n) {
    double reference = 0;
    for (OplCore core : {OplCore::DosBox, OplCore::Nuked, OplCore::Mame}) {
      Mix mix(n, core);
      mix.Volumes(7, 8);
      mix.PlaySong();
      const double level = Dbfs(Rms(mix.Render(8), 0, SIZE_MAX));
      if (core == OplCore::DosBox) reference = level;
      EXPECT_NEAR(level, reference, 3.5) << "song " << n << " on " << OplCoreName(core);
    }
  }
}

TEST(SoundData, PreviewWritesWhatTheServicePlays) {
  std::vector<std::vector<uint8_t>> effects = Effects();
  ASSERT_EQ(effects.size(), 12u);
  std::string path = Scratch("preview-effect4.wav");
  ASSERT_TRUE(RenderSoundPreview(effects[3], path));
  std::string wav = ReadWholeFile(path);
  WavInfo info;
  ASSERT_TRUE(ReadWav(reinterpret_cast<const uint8_t*>(wav.data()), wav.size(), &info, nullptr));
  EXPECT_EQ(info.rate, kSoundRate);
  EXPECT_EQ(info.channels, 2);
  double effectSeconds = (effects[3].size() - 44) / 11025.0;
  double seconds = double(info.dataBytes) / 4 / kSoundRate;
  EXPECT_GT(seconds, effectSeconds);
  EXPECT_LT(seconds, effectSeconds + 0.7);
  EXPECT_FALSE(RenderSoundPreview({'J', 'U', 'N', 'K'}, Scratch("junk.wav")));
}

}  // namespace
