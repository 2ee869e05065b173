// Measures the machine the way the game uses it: a frame loop paced on the
// DOS clock's twentieths, drawing a moving bar and a square under the
// pointer each frame, for a given number of seconds of machine time.
// Prints the frames, the machine time, the wall time and the CPU time used.
//
//   torvane_bench [--seconds=N] [--still] [machine options, e.g. --headless]
//
// --still draws nothing after the first frame (the loop only polls).
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dosclock.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/video.h"

namespace {

int seconds = 20;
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

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> machineArgs = {argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--seconds=", 10) == 0) seconds = std::atoi(argv[i] + 10);
    else if (std::strcmp(argv[i], "--still") == 0) still = true;
    else machineArgs.push_back(argv[i]);
  }
  int code = 0;
  if (!MachineStart(static_cast<int>(machineArgs.size()), machineArgs.data(), &code)) return code;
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
