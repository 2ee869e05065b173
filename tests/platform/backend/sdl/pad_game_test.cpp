// The game's own screens got through with a controller alone, in the real
// window under Xvfb: the first start's question and a Hall of Fame name.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/mission_kinds.h"
#include "frontend/screens.h"
#include "globals.h"
#include "platform/dos/devices.h"
#include "platform/backend/backend.h"
#include "platform/backend/sdl/window.h"
#include "platform/backend/sdl/window_harness.h"
#include "shell/shell.h"
#include "support/game_dir.h"

void MainProgram();

namespace {

// What the player's hands do, step by step, as the game runs: each step
// some milliseconds after the one before.
class Hands {
 public:
  explicit Hands(VirtualPad& pad) : pad_(pad) {}
  Hands& Tap(int button) {
    steps_.push_back({60, [this, button] { pad_.Button(button, true); }});
    steps_.push_back({60, [this, button] { pad_.Button(button, false); }});
    return *this;
  }
  Hands& Step(uint8_t hat, int times = 1) {
    for (int i = 0; i < times; ++i) {
      steps_.push_back({60, [this, hat] { pad_.Hat(hat); }});
      steps_.push_back({60, [this] { pad_.Hat(SDL_HAT_CENTERED); }});
    }
    return *this;
  }
  Hands& Wait(uint64_t ms) {
    steps_.push_back({ms, [] {}});
    return *this;
  }
  // From the next poll on, while the game runs; until() ends the run
  // the way closing the window does.
  void Play(std::function<bool()> until = nullptr) {
    WindowSetTicker([this, until](uint64_t now) {
      if (next_ == 0) next_ = now;
      // One act a poll at most: a press and its release in the same poll
      // would never reach SDL, as no thumb is that quick.
      if (done_ < steps_.size() && now >= next_ + steps_[done_].afterMs) {
        next_ = now;
        steps_[done_++].act();
      }
      if (done_ == steps_.size() && until && !closed_ && until()) {
        closed_ = true;
        MachineRequestClose();
      }
    });
  }
  bool Finished() const { return done_ == steps_.size(); }

 private:
  struct Act {
    uint64_t afterMs;
    std::function<void()> act;
  };
  VirtualPad& pad_;
  std::vector<Act> steps_;
  size_t done_ = 0;
  uint64_t next_ = 0;
  bool closed_ = false;
};

void Expect(const WindowRun& run) {
  for (const std::string& f : run.failures) ADD_FAILURE() << f;
  EXPECT_TRUE(run.finished) << "the run in the window broke off";
}

// The first start asks in text mode whether to play bloodless: the pad's
// letter picker answers Y, and TRV.SAV keeps the answer.
TEST(PadPlaysTheGame, FirstStartQuestionAnsweredWithThePicker) {
  XServer server(1280, 1024);
  ScratchGameDir dir;
  const std::string save = dir.path() + "/TRV.SAV";
  Expect(RunInWindow(
      server, dir.path(), {"--scale=2"},
      [&save](ChildChecks& c) {
        VirtualPad pad(NintendoPad());
        Hands hands(pad);
        // Y: the second row's twelfth letter, two to the left of the first.
        hands.Wait(1500)
            .Tap(NintendoPad().top)
            .Step(SDL_HAT_DOWN)
            .Step(SDL_HAT_LEFT, 2)
            .Tap(NintendoPad().bottom)
            .Tap(NintendoPad().start)
            .Wait(1500);
        hands.Play([&save] { return ReadWholeFile(save).size() == 11; });
        MainProgram();
      },
      90));
  const std::string bytes = ReadWholeFile(save);
  ASSERT_EQ(bytes.size(), 11u) << "no settings written";
  EXPECT_EQ(bytes[10], 1) << "the answer was not Y (bloodless)";
}

// A Hall of Fame name typed, corrected and ended with the pad alone.
TEST(PadPlaysTheGame, HallOfFameNameTypedWithThePicker) {
  XServer server(1280, 1024);
  ScratchGameDir dir;
  {
    // Settings already made: score 0, mission 1, music on, no effects,
    // difficulty 1, volumes 7 and 8, not bloodless.
    std::ofstream f(dir.path() + "/TRV.SAV", std::ios::binary);
    const char bytes[11] = {0, 0, 0, 0, 1, 1, 0, 1, 7, 8, 0};
    f.write(bytes, sizeof bytes);
  }
  Expect(RunInWindow(
      server, dir.path(), {"--scale=2"},
      [](ChildChecks& c) {
        InitGame();
        VirtualPad pad(PlayStationPad());
        const PadModel& m = PlayStationPad();
        Hands hands(pad);
        hands.Wait(800)
            .Tap(m.top)
            .Tap(m.bottom)  // A
            .Step(SDL_HAT_RIGHT, 2)
            .Tap(m.bottom)  // C
            .Step(SDL_HAT_RIGHT)
            .Tap(m.bottom)  // D
            .Tap(m.right)   // rubbed out
            .Step(SDL_HAT_RIGHT)
            .Tap(m.bottom)  // E
            .Tap(m.start);
        hands.Play();
        std::string name;
        EnterHighScoreName(name);
        c.Check(name == "ACE", "the name entered is \"" + name + "\"");
        c.Check(hands.Finished(), "the name entry ended before the hands did");
        WindowSetTicker(nullptr);
      },
      60));
}

// A hand on the stick that steers the pointer onto a screen pixel: quick
// when far, slowing as it closes in, as a player's thumb does.
bool SteerTo(VirtualPad& pad, int x, int y) {
  int px, py, x1, x2, y1, y2;
  MouseHostPosition(&px, &py);
  // Only as far as the game lets the pointer go.
  MouseHostLimits(&x1, &x2, &y1, &y2);
  x = std::clamp(x, x1 / 2, x2 / 2);
  y = std::clamp(y, y1, y2);
  const double dx = x - px / 2, dy = y - py;
  const double distance = std::hypot(dx, dy);
  if (distance < 1.5) {
    pad.Stick(0, 0);
    return true;
  }
  // The speed wanted, through the stick's curve (square beyond 15 %).
  const double speed = std::min(320.0, 8.0 * distance + 8.0);
  const double push = 0.15 + 0.85 * std::sqrt(speed / 320.0);
  pad.Stick(static_cast<int>(32767 * push * dx / distance), static_cast<int>(32767 * push * dy / distance));
  return false;
}

// Where a player aims next: a sweep to and fro across the field, high in
// the sky where the Scuds fall and the planes fly, as the game lets the
// pointer go (the hand keeps to its limits).
void AimAt(uint64_t now, int* x, int* y) {
  const int phase = static_cast<int>(now / 25 % 400);
  *x = 60 + (phase < 200 ? phase : 400 - phase);
  *y = 70;
}

struct KindCase {
  uint8_t kind;
};
void PrintTo(const KindCase& k, std::ostream* os) { *os << MissionKindOf(k.kind)->name; }

class PadPlaysPractice : public ::testing::TestWithParam<KindCase> {};

// A whole practice mission with the pad alone: the kind's picture on the
// practice menu chosen with the stick and the bottom button, the briefing
// clicked away, fire on the right trigger, the tally clicked through. The
// hand knows only what the game shares with every screen (the menu's
// answer, the campaign's status), never a mission's insides.
TEST_P(PadPlaysPractice, MissionPlayedToItsEnd) {
  const uint8_t kind = GetParam().kind;
  XServer server(1280, 1024);
  ScratchGameDir dir;
  {
    std::ofstream f(dir.path() + "/TRV.SAV", std::ios::binary);
    const char bytes[11] = {0, 0, 0, 0, 1, 1, 0, 1, 7, 8, 0};
    f.write(bytes, sizeof bytes);
  }
  Expect(RunInWindow(
      server, dir.path(), {"--scale=1"},
      [kind](ChildChecks& c) {
        InitGame();
        VirtualPad pad(XboxPad());
        const PadModel& m = XboxPad();
        int row = -1;
        for (int k = 0; k < kMissionKinds; ++k)
          if (MissionKinds[k].kind == kind) row = k;
        const PracticePicture& picture = MissionKinds[row].practice;
        enum Phase { kMenu, kBriefing, kMission, kTally } phase = kMenu;
        uint64_t lastTap = 0, tapUp = 0;
        int fired = 0;
        bool ended = false;
        CampaignStatus = 0;
        auto tap = [&](uint64_t now, bool trigger) {
          if (now - lastTap < 700) return;
          lastTap = now;
          tapUp = now + 80;
          if (trigger) pad.Trigger(true, true);
          else pad.Button(m.bottom, true);
        };
        WindowSetTicker([&](uint64_t now) {
          if (tapUp && now >= tapUp) {
            pad.Button(m.bottom, false);
            pad.Trigger(true, false);
            tapUp = 0;
          }
          if (now < 1500) return;
          switch (phase) {
            case kMenu:
              if (MenuChoice == row) {
                phase = kBriefing;
                pad.Stick(0, 0);
              } else if (SteerTo(pad, (picture.x1 + picture.x2) / 2, (picture.y1 + picture.y2) / 2)) {
                tap(now, false);
              }
              break;
            case kBriefing:
              if (CampaignStatus == Playing) phase = kMission;
              else tap(now, false);
              break;
            case kMission: {
              if (CampaignStatus != Playing) {
                ended = CampaignStatus == MissionOver || CampaignStatus == TomahawkOver;
                phase = kTally;
                pad.Stick(0, 0);
                break;
              }
              int x, y;
              AimAt(now, &x, &y);
              if (SteerTo(pad, x, y) && now - lastTap >= 700) {
                tap(now, true);
                ++fired;
              }
              break;
            }
            case kTally:
              tap(now, false);
              break;
          }
        });
        RunPractice();
        WindowSetTicker(nullptr);
        c.Check(phase >= kMission, "the mission never started (phase " + std::to_string(phase) + ")");
        c.Check(ended, "the mission did not play to its end");
        c.Check(fired > 0, "nothing fired with the pad");
      },
      240));
}

// Real time in a real window: the Scuds (the trigger's Patriots) and the
// Tomahawk (the shortest) stand for all four in CI's time; the hand plays
// the Combat and Tank kinds the same way (about a minute and a half each).
INSTANTIATE_TEST_SUITE_P(Kinds, PadPlaysPractice, ::testing::Values(KindCase{ScudKind}, KindCase{TomahawkKind}),
                         [](const auto& info) { return std::string(MissionKindOf(info.param.kind)->name); });

}  // namespace
