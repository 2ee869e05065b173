// The DOS clock: times computed from the BIOS tick count exactly as DOS
// does, and the headless clock that paces the game's frames.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>

#include "platform/dos/dosclock.h"
#include "platform/backend/headless.h"
#include "platform/dos/devices.h"

namespace {

std::string Format(const DosTime& t) {
  char text[16];
  std::snprintf(text, sizeof text, "%02u:%02u:%02u.%02u", t.hours, t.minutes, t.seconds,
                t.hundredths);
  return text;
}

// Tick counts and the times a PC running DOS returned for them.
TEST(DosClock, TimesFromTicksMatchDos) {
  std::ifstream in(TORVANE_SOURCE_DIR "/tests/platform/dos/data/dos-time.txt");
  ASSERT_TRUE(in) << "reference file missing";
  std::string hex, expected;
  int lines = 0;
  while (in >> hex >> expected) {
    ++lines;
    const uint32_t ticks = static_cast<uint32_t>(std::stoul(hex, nullptr, 16));
    EXPECT_EQ(Format(DosTimeFromTicks(ticks)), expected) << "ticks " << hex;
  }
  EXPECT_EQ(lines, 400);
}

// Over a whole day every tick moves the hundredths by 5 or 6, never
// otherwise, and the day ends at 23:59:59.
// The window sleeps from a poll that found nothing new until the tick
// count moves on: waking a millisecond early would find nothing again,
// waking late would make the game's frames late.
TEST(DosClock, NextTickIsTheFirstMillisecondOfTheNextCount) {
  for (uint64_t ms : {0ull, 1ull, 54ull, 55ull, 56ull, 109ull, 110ull, 3599999ull, 86399999ull}) {
    const uint64_t next = ClockMsOfNextTick(ms);
    EXPECT_GT(next, ms) << ms;
    EXPECT_EQ(ClockElapsedTicks(next), ClockElapsedTicks(ms) + 1) << ms;
    EXPECT_EQ(ClockElapsedTicks(next - 1), ClockElapsedTicks(ms)) << ms;
    EXPECT_LE(next - ms, 55u) << ms;
  }
}

TEST(DosClock, HundredthsStepByFiveOrSix) {
  auto total = [](const DosTime& t) {
    return ((t.hours * 60 + t.minutes) * 60 + t.seconds) * 100 + t.hundredths;
  };
  EXPECT_EQ(Format(DosTimeFromTicks(0)), "00:00:00.00");
  int previous = 0;
  std::set<int> steps;
  for (uint32_t ticks = 1; ticks < 0x1800B0; ++ticks) {
    const int now = total(DosTimeFromTicks(ticks));
    if (now < previous) break;  // the last few ticks of the day read past midnight
    steps.insert(now - previous);
    previous = now;
  }
  EXPECT_EQ(steps, (std::set<int>{5, 6}));
  EXPECT_GE(previous, total(DosTime{23, 59, 59, 90}));
}

class HeadlessClock : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(HeadlessStart({}, &error)) << error;
  }
};

TEST_F(HeadlessClock, StartsAtNoon) {
  const DosTime t = DosGetTime();
  EXPECT_EQ(t.hours, 12);
  EXPECT_EQ(t.minutes, 0);
  EXPECT_EQ(t.seconds, 0);
  EXPECT_LE(t.hundredths, 5);
}

// A frame loop paced on changes of hundredths div 5, as the missions pace
// theirs, sees about 18.2 changes a second of virtual time.
TEST_F(HeadlessClock, TwentiethsChangeAbout18TimesASecond) {
  const uint64_t start = HeadlessNowMs();
  int changes = 0;
  uint8_t last = DosGetTime().hundredths / 5;
  while (HeadlessNowMs() - start < 10000) {
    const uint8_t now = DosGetTime().hundredths / 5;
    if (now != last) ++changes;
    last = now;
  }
  EXPECT_GE(changes, 181);
  EXPECT_LE(changes, 183);
}

// Polls move virtual time by a millisecond each; waits by what they ask.
TEST_F(HeadlessClock, MovesOnlyWhenPolledOrWaiting) {
  const uint64_t t0 = HeadlessNowMs();
  BiosTickCount();
  BiosTickCount();
  EXPECT_EQ(HeadlessNowMs(), t0 + 2);
  const uint32_t ticks = BiosTickCount();
  DosDelay(15000);
  EXPECT_EQ(HeadlessNowMs(), t0 + 3 + 15000);
  const uint32_t later = BiosTickCount();
  EXPECT_NEAR(static_cast<double>(later - ticks), 15.0 * 1193182 / 65536, 1.0);
}

}  // namespace
