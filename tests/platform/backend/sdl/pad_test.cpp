// Game controllers in the real window under Xvfb: SDL virtual joysticks
// with the IDs and database lines of real pads, plugged into the running
// machine and driven as a player's hands would drive them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>
#include <thread>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/sdl/letter_picker.h"
#include "platform/backend/sdl/pad.h"
#include "platform/backend/sdl/window.h"
#include "platform/backend/sdl/window_harness.h"
#include "platform/dos/devices.h"
#include "platform/dos/keyboard.h"
#include "platform/dos/mouse.h"
#include "platform/dos/video.h"
#include "support/game_dir.h"

#include <X11/Xlib.h>

namespace {

using Clock = std::chrono::steady_clock;

struct MouseNow {
  int x, y, buttons;
};
MouseNow ReadMouse() {
  MouseRegs r{3, 0, 0, 0};
  MouseInt33(r);
  return MouseNow{r.cx, r.dx, r.bx};
}
void PutMouse(int x320, int y) {
  MouseRegs r{4, 0, static_cast<uint16_t>(2 * x320), static_cast<uint16_t>(y)};
  MouseInt33(r);
}
// Every key waiting, as scan << 8 | ascii.
std::vector<uint16_t> KeysWaiting() {
  std::vector<uint16_t> keys;
  while (BiosKeyWaiting()) keys.push_back(BiosReadKey());
  return keys;
}
std::string Show(const std::vector<uint16_t>& keys) {
  std::ostringstream s;
  for (uint16_t k : keys) s << std::hex << k << ' ';
  return s.str();
}

void Expect(const WindowRun& run) {
  for (const std::string& f : run.failures) ADD_FAILURE() << f;
  EXPECT_TRUE(run.finished) << "the run in the window broke off";
}

// ---- The pointer ------------------------------------------------------------

// With the stick all the way over, the pointer crosses a screen width a
// second (the default speed) whether the game reads the mouse every
// millisecond or only a few times a second.
TEST(PadInWindow, StickMovesThePointerAtTheSetSpeedWhateverTheFrameRate) {
  XServer server(1280, 1024);
  ScratchGameDir dir;
  Expect(RunInWindow(server, dir.path(), {"--scale=2"}, [](ChildChecks& c) {
    VirtualPad pad(XboxPad());
    c.Check(pad.Attached(), std::string("no virtual pad: ") + SDL_GetError());
    Pass(200);
    for (const int frameMs : {1, 17, 55, 110}) {
      PutMouse(20, 100);
      ReadMouse();
      pad.Stick(32767, 0);
      Pass(frameMs);
      MouseNow first = ReadMouse();
      const auto t0 = Clock::now();
      MouseNow last = first;
      auto t1 = t0;
      while (Clock::now() - t0 < std::chrono::milliseconds(600)) {
        Pass(frameMs);
        last = ReadMouse();
        t1 = Clock::now();
      }
      pad.Stick(0, 0);
      Pass(50);
      const double seconds = std::chrono::duration<double>(t1 - t0).count();
      const double speed = (last.x - first.x) / 2.0 / seconds;
      std::ostringstream what;
      what << "reading every " << frameMs << " ms: " << speed << " pixels a second, not 320";
      c.Check(std::fabs(speed - 320) < 320 * 0.06, what.str());
      c.Check(last.y == 100, "the pointer drifted off its row: " + std::to_string(last.y));
    }
  }));
}

// A stick resting a little off centre leaves the pointer still; a small
// push beyond the dead zone creeps, for aiming at one pixel.
TEST(PadInWindow, DeadZoneHoldsThePointerStillAndASmallPushCreeps) {
  XServer server(1280, 1024);
  ScratchGameDir dir;
  Expect(RunInWindow(server, dir.path(), {"--scale=2"}, [](ChildChecks& c) {
    VirtualPad pad(XboxPad());
    Pass(200);
    PutMouse(160, 100);
    pad.Stick(32767 / 10, -32767 / 10);  // 14 % of the travel
    for (int i = 0; i < 30; ++i) {
      Pass(17);
      ReadMouse();
    }
    MouseNow still = ReadMouse();
    c.Check(still.x == 320 && still.y == 100,
            "inside the dead zone the pointer moved to " + std::to_string(still.x / 2) + "," +
                std::to_string(still.y));
    pad.Stick(32767 * 3 / 10, 0);  // 30 %: a creep of about 10 pixels a second
    const auto t0 = Clock::now();
    while (Clock::now() - t0 < std::chrono::milliseconds(1000)) {
      Pass(17);
      ReadMouse();
    }
    MouseNow crept = ReadMouse();
    const int moved = (crept.x - still.x) / 2;
    c.Check(moved >= 5 && moved <= 16, "a small push moved " + std::to_string(moved) + " pixels in a second");
  }));
}

// The d-pad: one pixel per press, then steadily while held; the pointer
// keeps to the area the game confines it to.
TEST(PadInWindow, DpadStepsAndStaysInsideTheGamesLimits) {
  XServer server(1280, 1024);
  ScratchGameDir dir;
  Expect(RunInWindow(server, dir.path(), {"--scale=2"}, [](ChildChecks& c) {
    VirtualPad pad(PlayStationPad());
    Pass(200);
    PutMouse(100, 50);
    pad.Hat(SDL_HAT_RIGHT);
    Pass(100);
    pad.Hat(SDL_HAT_CENTERED);
    Pass(100);
    MouseNow once = ReadMouse();
    c.Check(once.x / 2 == 101 && once.y == 50, "a press stepped to " + std::to_string(once.x / 2));
    pad.Hat(SDL_HAT_DOWN);
    Pass(1300);  // 300 ms, then 25 steps a second
    pad.Hat(SDL_HAT_CENTERED);
    MouseNow held = ReadMouse();
    c.Check(held.y >= 50 + 20 && held.y <= 50 + 30, "a second's hold stepped " + std::to_string(held.y - 50));
    // Confined to columns 2..120 and row 100, as the game may ask.
    MouseRegs lx{7, 0, 4, 240}, ly{8, 0, 100, 100};
    MouseInt33(lx);
    MouseInt33(ly);
    PutMouse(118, 100);
    pad.Stick(32767, 32767);
    for (int i = 0; i < 40; ++i) {
      Pass(17);
      ReadMouse();
    }
    pad.Stick(0, 0);
    MouseNow edge = ReadMouse();
    c.Check(edge.x / 2 == 120 && edge.y == 100,
            "past the limits at " + std::to_string(edge.x / 2) + "," + std::to_string(edge.y));
    pad.Stick(-32767, 0);  // back at once, no overshoot to cross first
    Pass(17);
    ReadMouse();
    Pass(100);
    MouseNow back = ReadMouse();
    c.Check(back.x / 2 < 120, "moving back did not answer at once");
  }));
}

// ---- Buttons --------------------------------------------------------------

struct PadCase {
  const char* name;
  const PadModel* model;
};
void PrintTo(const PadCase& p, std::ostream* os) { *os << p.name; }

class PadButtons : public ::testing::TestWithParam<PadCase> {};

// By position on every pad: the bottom face button and the right trigger
// are the left mouse button, the right face button and the left trigger
// the right one, Start is Enter and Back is Esc; SDL knows the pad for
// what it is.
TEST_P(PadButtons, EachButtonDoesWhatItsPlaceSays) {
  const PadModel& model = *GetParam().model;
  XServer server(1280, 1024);
  ScratchGameDir dir;
  Expect(RunInWindow(server, dir.path(), {"--scale=2"}, [&model](ChildChecks& c) {
    VirtualPad pad(model);
    Pass(200);
    c.Check(pad.Type() == model.sdlType, "SDL takes it for type " + std::to_string(pad.Type()));
    struct Case {
      const char* name;
      std::function<void(bool)> press;
      int mouse;
    };
    const Case cases[] = {
        {"bottom face button", [&](bool d) { pad.Button(model.bottom, d); }, 1},
        {"right face button", [&](bool d) { pad.Button(model.right, d); }, 2},
        {"right trigger", [&](bool d) { pad.Trigger(true, d); }, 1},
        {"left trigger", [&](bool d) { pad.Trigger(false, d); }, 2},
    };
    for (const Case& k : cases) {
      ReadMouse();
      k.press(true);
      Pass(60);
      const int down = ReadMouse().buttons;
      k.press(false);
      Pass(60);
      const int up = ReadMouse().buttons;
      c.Check(down == k.mouse, std::string(k.name) + " held gives buttons " + std::to_string(down));
      c.Check(up == 0, std::string(k.name) + " let go leaves buttons " + std::to_string(up));
    }
    c.Check(KeysWaiting().empty(), "a mouse button typed a key");
    for (const int button : {model.start, model.back}) {
      pad.Button(button, true);
      Pass(60);
      pad.Button(button, false);
      Pass(60);
    }
    const std::vector<uint16_t> keys = KeysWaiting();
    c.Check(keys == std::vector<uint16_t>{0x1C0D, 0x011B}, "Start and Back typed " + Show(keys));
    c.Check(ReadMouse().buttons == 0, "Start or Back pressed a mouse button");
  }));
}

INSTANTIATE_TEST_SUITE_P(Pads, PadButtons,
                         ::testing::Values(PadCase{"Xbox", &XboxPad()}, PadCase{"PlayStation", &PlayStationPad()},
                                           PadCase{"Nintendo", &NintendoPad()}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pad pulled out while it holds a button lets go of it and leaves the
// pointer where it was; one plugged in while the game runs works at once.
TEST(PadInWindow, UnplugMidPressLeavesNothingHeldAndPlugInWorksAtOnce) {
  XServer server(1280, 1024);
  ScratchGameDir dir;
  Expect(RunInWindow(server, dir.path(), {"--scale=2"}, [](ChildChecks& c) {
    auto pad = std::make_unique<VirtualPad>(NintendoPad());
    Pass(200);
    PutMouse(200, 80);
    pad->Button(NintendoPad().bottom, true);
    pad->Trigger(false, true);
    pad->Stick(0, 20000);
    Pass(60);
    c.Check(ReadMouse().buttons == 3, "both buttons held before the unplug");
    pad->Unplug();
    Pass(100);
    const MouseNow after = ReadMouse();
    Pass(200);
    const MouseNow later = ReadMouse();
    c.Check(after.buttons == 0 && later.buttons == 0, "a button stayed down after the unplug");
    c.Check(later.x == after.x && later.y == after.y, "the pointer went on moving after the unplug");
    pad = std::make_unique<VirtualPad>(XboxPad());
    Pass(200);
    pad->Button(XboxPad().right, true);
    Pass(60);
    c.Check(ReadMouse().buttons == 2, "a pad plugged in during the game does nothing");
    pad->Button(XboxPad().right, false);
    Pass(60);
    c.Check(ReadMouse().buttons == 0, "the new pad's button stayed down");
    // The last pad gone, the letter board goes too: nothing could close it.
    pad->Button(XboxPad().top, true);
    Pass(60);
    c.Check(PadPickerOpen(), "the top button opened no board");
    pad->Unplug();
    Pass(60);
    c.Check(!PadPickerOpen(), "the board stayed up with no pad left");
  }));
}

// --controller=off leaves pads alone.
TEST(PadInWindow, ControllerOffLeavesPadsAlone) {
  XServer server(1280, 1024);
  ScratchGameDir dir;
  Expect(RunInWindow(server, dir.path(), {"--scale=2", "--controller=off"}, [](ChildChecks& c) {
    // The test's own hands need the joystick layer the machine left closed.
    c.Check(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0, SDL_GetError());
    VirtualPad pad(XboxPad());
    Pass(200);
    PutMouse(100, 100);
    pad.Button(XboxPad().bottom, true);
    pad.Button(XboxPad().start, true);
    pad.Stick(32767, 0);
    for (int i = 0; i < 10; ++i) {
      Pass(20);
      ReadMouse();
    }
    const MouseNow m = ReadMouse();
    c.Check(m.buttons == 0 && m.x == 200, "a pad moved or clicked the mouse");
    c.Check(KeysWaiting().empty(), "a pad typed a key");
    pad.Unplug();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }));
}

// A message left on the text screen at the end waits to be read; a player
// with only a pad closes it with a button.
TEST(PadInWindow, AButtonClosesTheLastTextScreen) {
  XServer server(1280, 1024);
  ScratchGameDir dir;
  std::unique_ptr<VirtualPad> pad;
  std::thread hand;
  const WindowRun run = RunInWindow(
      server, dir.path(), {"--scale=1"},
      [&](ChildChecks&) {
        pad = std::make_unique<VirtualPad>(XboxPad());
        Pass(200);
        BiosSetMode(3);
        TextWriteLine("Runtime error 204");
        // Pressed while the machine holds the screen, after the game ended.
        hand = std::thread([&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(1500));
          pad->Button(XboxPad().right, true);
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
          pad->Button(XboxPad().right, false);
        });
        hand.detach();
      },
      20);
  for (const std::string& f : run.failures) ADD_FAILURE() << f;
  EXPECT_TRUE(run.finished) << "the screen held for reading did not close with the pad";
}

// ---- The letter picker ----------------------------------------------------

// The top face button opens the board over the picture, never into video
// memory; the d-pad chooses, the bottom button types, the right one rubs
// out, Start types Enter and closes it.
TEST(PadInWindow, LetterPickerTypesOverThePictureAndLeavesVideoMemoryAlone) {
  XServer server(1280, 1024);
  ScratchGameDir dir;
  Expect(RunInWindow(server, dir.path(), {"--scale=2", "--scaling=square"}, [](ChildChecks& c) {
    BiosSetMode(0x13);
    // A picture of its own: grey everywhere.
    PortOut(0x3C8, 7);
    for (int i = 0; i < 3; ++i) PortOut(0x3C9, 40);
    std::memset(VideoMemory(), 7, kVideoBytes);
    std::vector<uint8_t> before(VideoMemory(), VideoMemory() + kVideoBytes);
    VirtualPad pad(XboxPad());
    Pass(200);
    auto tap = [&](int button) {
      pad.Button(button, true);
      Pass(40);
      pad.Button(button, false);
      Pass(40);
    };
    auto step = [&](uint8_t hat) {
      pad.Hat(hat);
      Pass(40);
      pad.Hat(SDL_HAT_CENTERED);
      Pass(40);
    };
    tap(XboxPad().top);
    step(SDL_HAT_RIGHT);
    step(SDL_HAT_RIGHT);  // C
    Pass(100);
    Display* d = XOpenDisplay(nullptr);
    c.Check(d != nullptr, "no X connection");
    int wx = 0, wy = 0, ww = 0, wh = 0;
    c.Check(FindGameWindow(d, &wx, &wy, &ww, &wh) != 0, "no game window");
    int sw, sh;
    std::vector<uint32_t> shown = GrabScreen(d, &sw, &sh);
    auto at = [&](int x320, int y200) { return shown[static_cast<size_t>(wy + 2 * y200) * sw + wx + 2 * x320]; };
    int cx, cy;
    picker::CellRect(2, 0, &cx, &cy);
    c.Check(at(picker::kBoxX + 4, picker::kBoxY + picker::kBoxH - 4) == TextColourRgb(1),
            "no blue board over the picture");
    c.Check(at(cx, cy) == TextColourRgb(11), "the chosen cell is not C");
    c.Check(at(10, 10) == 0xA2A2A2, "the picture around the board is not the game's");
    c.Check(std::memcmp(before.data(), VideoMemory(), kVideoBytes) == 0, "the board went into video memory");
    tap(XboxPad().bottom);  // C
    tap(XboxPad().right);   // Backspace
    step(SDL_HAT_DOWN);     // P
    step(SDL_HAT_LEFT);
    step(SDL_HAT_LEFT);     // N
    tap(XboxPad().bottom);
    c.Check(ReadMouse().buttons == 0, "the board's buttons clicked the mouse");
    tap(XboxPad().start);
    const std::vector<uint16_t> keys = KeysWaiting();
    c.Check(keys == std::vector<uint16_t>{0x2E43, 0x0E08, 0x314E, 0x1C0D}, "typed " + Show(keys));
    Pass(100);
    shown = GrabScreen(d, &sw, &sh);
    c.Check(at(picker::kBoxX + 4, picker::kBoxY + picker::kBoxH - 4) == 0xA2A2A2, "the board stayed up after Start");
    // Closed, the buttons are the mouse's again.
    pad.Button(XboxPad().bottom, true);
    Pass(60);
    c.Check(ReadMouse().buttons == 1, "after the board the bottom button is no click");
    pad.Button(XboxPad().bottom, false);
    XCloseDisplay(d);
  }));
}

}  // namespace
