// Measures the machine the way the game uses it: a frame loop paced on the
// DOS clock's twentieths, drawing a moving bar and a square under the
// pointer each frame, for a given number of seconds of machine time.
// Prints the frames, the machine time, the wall time and the CPU time used.
//
//   torvane_bench [--seconds=N] [--still] [machine options, e.g. --headless]
//
// --still draws nothing after the first frame (the loop only polls).
//
//   torvane_bench --songs [--seconds=N] [--wav-dir=DIR] [--core=NAME]   (in a game folder)
//
// renders each of the four songs of TRVM.DAT for N seconds (default 60) on
// every FM core (or only NAME's) at the default music volume, and prints
// the CPU time each took and how loud it came out; with --wav-dir also
// writes what it heard.
//
//   torvane_bench --songs --paced [--seconds=N] [--core=NAME] [--no-song]   (in a game folder)
//
// plays song 1 (the main menu's) through the audio device at its own pace,
// as the game does (SDL_AUDIODRIVER=dummy stands in for a card), and prints
// the CPU time of the threads that are not the main one (SDL's audio
// thread): rendering, mixing and waking up, caches as cold as in the game.
// --no-song leaves the service silent: what the wakes cost on their own.
#include <dirent.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "graphics/images.h"
#include "input_sound/sound_driver.h"
#include "platform/backend/audio_backend.h"
#include "platform/dos/dosclock.h"
#include "platform/dos/keyboard.h"
#include "platform/machine.h"
#include "platform/dos/memory.h"
#include "platform/dos/mouse.h"
#include "platform/dos/soundservice.h"
#include "platform/dos/video.h"

namespace {

int seconds = 20;
// --core=NAME: the songs on that FM core alone (for a profile of one).
std::string onlyCore;
bool noSong = false;
bool still = false;
long frames = 0;
double machineSeconds = 0;

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

uint32_t Hundredths(const DosTime& t) {
  return ((t.hours * 60u + t.minutes) * 60u + t.seconds) * 100u + t.hundredths;
}

void FrameLoop() {
  BiosSetMode(0x13);
  PortOut(0x3C8, 1);
  for (uint8_t v : {63, 63, 0, 10, 20, 63}) PortOut(0x3C9, v);
  uint8_t* screen = VideoMemory();
  const uint32_t start = Hundredths(DosGetTime());
  uint8_t last = 255;
  for (;;) {
    DosTime t;
    do {
      t = DosGetTime();
    } while (t.hundredths / 5 == last);
    last = t.hundredths / 5;
    machineSeconds = (Hundredths(t) - start) / 100.0;
    if (machineSeconds >= seconds) return;
    ++frames;
    if (still && frames > 1) {
      KeyCharWaiting();
      continue;
    }
    MouseRegs r{3, 0, 0, 0};
    MouseInt33(r);
    std::memset(screen, 2, kVideoBytes);
    const int bar = static_cast<int>(frames % 300);
    for (int y = 90; y < 110; ++y) std::memset(screen + y * 320 + bar, 1, 20);
    const int mx = r.cx / 2, my = r.dx;
    for (int y = my; y < my + 6 && y < 200; ++y) {
      for (int x = mx; x < mx + 6 && x < 320; ++x) screen[y * 320 + x] = 1;
    }
    if (KeyCharWaiting() && ReadKeyChar() == 27) return;
  }
}

void PutWav(const std::string& path, const std::vector<int16_t>& pcm) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = static_cast<uint32_t>(pcm.size() * 2);
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(2);
  u32(kSoundRate);
  u32(kSoundRate * 4);
  u16(4);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(pcm.data()), bytes);
}

// The songs on every core, at music volume 7 as a new player hears them.
int MeasureSongs(const std::string& wavDir) {
  std::ifstream in("TRVM.DAT", std::ios::binary);
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (file.empty()) {
    std::fprintf(stderr, "torvane_bench: no TRVM.DAT here\n");
    return 1;
  }
  const uint32_t frames = static_cast<uint32_t>(seconds) * kSoundRate;
  for (OplCore core : {OplCore::Nuked, OplCore::DosBox, OplCore::Mame}) {
    if (!onlyCore.empty() && onlyCore != OplCoreName(core)) continue;
    double cpuAll = 0;
    std::printf("%-7s", OplCoreName(core));
    for (int n = 1; n <= 4; ++n) {
      const DataIndexRow& row = DataIndex[26 + n];
      if (row.offset + row.length > file.size()) return 1;
      uint8_t* block = HeapGet(row.length);
      std::copy(file.begin() + row.offset, file.begin() + row.offset + row.length, block);
      SoundServiceSetOplCore(core);
      SoundServiceStart();
      SoundServiceCall(kSndSongRepeat, 0, 1, nullptr);
      SoundServiceCall(kSndMusicVolume, 0, 0x77, nullptr);
      SoundServiceCall(kSndPlaySong, 0, 0, block);
      std::vector<int16_t> pcm(2 * static_cast<size_t>(frames));
      const double cpuStart = CpuSeconds();
      for (uint32_t at = 0; at < frames; at += 1024)
        SoundServiceRender(pcm.data() + 2 * at, std::min<uint32_t>(1024, frames - at));
      const double cpu = CpuSeconds() - cpuStart;
      cpuAll += cpu;
      SoundServiceStop();
      HeapFree(block, row.length);
      double sum = 0;
      int peak = 0;
      for (int16_t v : pcm) {
        sum += double(v) * v;
        peak = std::max(peak, std::abs(int(v)));
      }
      const double rms = std::sqrt(sum / pcm.size());
      std::printf("  song %d: %5.2f s CPU, %6.1f dBFS RMS, peak %6.1f dBFS", n, cpu,
                  20 * std::log10(rms / 32768 + 1e-12), 20 * std::log10(peak / 32768.0 + 1e-12));
      if (!wavDir.empty())
        PutWav(wavDir + "/song" + std::to_string(n) + "-" + OplCoreName(core) + ".wav", pcm);
    }
    std::printf("\n        %.3f %% of one core while a song plays\n", 100.0 * cpuAll / (4.0 * seconds));
  }
  return 0;
}

// Nanoseconds on the CPU of this process's threads other than the caller,
// and how many times they were put on a CPU (their wakes).
void OtherThreads(uint64_t* ns, uint64_t* slices) {
  *ns = *slices = 0;
  const long self = syscall(SYS_gettid);
  DIR* tasks = opendir("/proc/self/task");
  if (!tasks) return;
  while (const dirent* e = readdir(tasks)) {
    const long tid = std::atol(e->d_name);
    if (tid <= 0 || tid == self) continue;
    std::ifstream in(std::string("/proc/self/task/") + e->d_name + "/schedstat");
    uint64_t run = 0, wait = 0, n = 0;
    if (in >> run >> wait >> n) {
      *ns += run;
      *slices += n;
    }
  }
  closedir(tasks);
}

// Song 1 through the device at the device's pace (see the top of the file).
int MeasurePaced() {
  std::ifstream in("TRVM.DAT", std::ios::binary);
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const DataIndexRow& row = DataIndex[27];
  if (file.empty() || row.offset + row.length > file.size()) {
    std::fprintf(stderr, "torvane_bench: no TRVM.DAT here\n");
    return 1;
  }
  OplCore core = kDefaultOplCore;
  if (!onlyCore.empty() && !OplCoreFromName(onlyCore.c_str(), &core)) return 1;
  uint8_t* block = HeapGet(row.length);
  std::copy(file.begin() + row.offset, file.begin() + row.offset + row.length, block);
  AudioConfig config;
  config.forcedCard = 2;
  AudioConfigure(config);
  SoundServiceSetOplCore(core);
  SoundServiceStart();
  SoundServiceCall(kSndSongRepeat, 0, 1, nullptr);
  SoundServiceCall(kSndMusicVolume, 0, 0x77, nullptr);
  if (!noSong) SoundServiceCall(kSndPlaySong, 0, 0, block);
  // The first second out of the count: the device starting up.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  uint64_t ns0, n0, ns1, n1;
  OtherThreads(&ns0, &n0);
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  OtherThreads(&ns1, &n1);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  AudioShutdown();
  SoundServiceStop();
  std::printf("%s, %s, %d s at the device's pace: audio thread %.3f %% of one core, %.1f wakes a second, %.1f us a wake\n",
              OplCoreName(core), noSong ? "no song" : "song 1", seconds, 100.0 * (ns1 - ns0) / 1e9 / wall, (n1 - n0) / wall,
              (ns1 - ns0) / 1e3 / std::max<double>(1, n1 - n0));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> machineArgs = {argv[0]};
  bool songs = false;
  bool paced = false;
  std::string wavDir;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--seconds=", 10) == 0) seconds = std::atoi(argv[i] + 10);
    else if (std::strcmp(argv[i], "--still") == 0) still = true;
    else if (std::strcmp(argv[i], "--songs") == 0) songs = true;
    else if (std::strcmp(argv[i], "--paced") == 0) paced = true;
    else if (std::strcmp(argv[i], "--no-song") == 0) noSong = true;
    else if (std::strncmp(argv[i], "--wav-dir=", 10) == 0) wavDir = argv[i] + 10;
    else if (std::strncmp(argv[i], "--core=", 7) == 0) onlyCore = argv[i] + 7;
    else machineArgs.push_back(argv[i]);
  }
  int code = 0;
  if (songs && std::none_of(argv + 1, argv + argc, [](const char* a) { return std::strncmp(a, "--seconds=", 10) == 0; }))
    seconds = 60;
  if (songs) {
    static char headless[] = "--headless";
    machineArgs.push_back(headless);
  }
  if (!MachineStart(static_cast<int>(machineArgs.size()), machineArgs.data(), &code)) return code;
  if (songs && paced) return MeasurePaced();
  if (songs) return MeasureSongs(wavDir);
  const auto wallStart = std::chrono::steady_clock::now();
  const double cpuStart = CpuSeconds();
  code = MachineRun(FrameLoop);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const double cpu = CpuSeconds() - cpuStart;
  std::printf("%s: %ld frames in %.2f s of machine time, %.2f s wall, %.2f s CPU\n",
              MachineHeadless() ? "headless" : "window", frames, machineSeconds, wall, cpu);
  std::printf("  %.1f frames/s, %.1fx real time, CPU %.2f %% of one core\n",
              frames / (machineSeconds > 0 ? machineSeconds : 1), machineSeconds / wall,
              100.0 * cpu / wall);
  return code;
}
