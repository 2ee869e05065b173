// The game's own screens got through with a controller alone, in the real
// window under Xvfb: the first start's question and a Hall of Fame name.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "frontend/screens.h"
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
      while (done_ < steps_.size() && now >= next_ + steps_[done_].afterMs) {
        next_ += steps_[done_].afterMs;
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

}  // namespace
