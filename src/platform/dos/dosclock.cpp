// The BIOS tick count and the DOS get-time service built on it.
#include "platform/dos/dosclock.h"

#include "platform/backend/backend.h"
#include "platform/dos/devices.h"

namespace {

uint32_t startTicks = 0;
uint64_t elapsedRead = 0;

uint32_t TicksAt(uint64_t ms) {
  return static_cast<uint32_t>((startTicks + ClockElapsedTicks(ms)) % kTicksPerDay);
}

}  // namespace

// 1193182 Hz / 65536 ticks per second, so many ticks per millisecond.
uint64_t ClockElapsedTicks(uint64_t ms) { return ms * 1193182ull / 65536000ull; }

uint64_t ClockElapsedTicksRead() { return elapsedRead; }

uint32_t ClockStartTicks() { return startTicks; }

uint64_t ClockMsOfNextTick(uint64_t ms) {
  const uint64_t next = ClockElapsedTicks(ms) + 1;
  return (next * 65536000ull + 1193181ull) / 1193182ull;
}

void ClockReset(uint32_t ticks) {
  startTicks = ticks % kTicksPerDay;
  elapsedRead = 0;
}

uint32_t BiosTickCount() {
  BackendPoll(PollFor::Clock);
  const uint64_t now = BackendNowMs();
  elapsedRead = ClockElapsedTicks(now);
  return TicksAt(now);
}

DosTime DosTimeFromTicks(uint32_t ticks) {
  // DOS multiplies the count by 5 and divides by 59659 (a tick is
  // 65536 / 1193180 s), in two steps of 16 bits, giving hundredths.
  const uint64_t hundredths = static_cast<uint64_t>(ticks) * 5 * 65536 / 59659;
  uint64_t rest = hundredths;
  DosTime t{};
  t.hours = static_cast<uint8_t>((rest / 360000) % 24);
  rest %= 360000;
  t.minutes = static_cast<uint8_t>(rest / 6000);
  rest %= 6000;
  t.seconds = static_cast<uint8_t>(rest / 100);
  t.hundredths = static_cast<uint8_t>(rest % 100);
  return t;
}

DosTime DosGetTime() { return DosTimeFromTicks(BiosTickCount()); }

void DosDelay(uint32_t milliseconds) { BackendWait(milliseconds); }

bool DosDelayUnless(uint32_t milliseconds, bool (*stop)()) {
  // Against the clock, not by counting slices: the questions take time too.
  const uint64_t end = BackendNowMs() + milliseconds;
  for (;;) {
    if (stop()) return true;
    const uint64_t now = BackendNowMs();
    if (now >= end) return false;
    BackendWait(static_cast<uint32_t>(end - now < 5 ? end - now : 5));
  }
}
