// The scaling modes in the real window under Xvfb: the picture the X
// server shows, pixel by pixel, against each mode's rule, in full screen
// on the displays players have and in a window resized by hand; and the
// mouse reads the pixel under the host pointer.
#include <gtest/gtest.h>
// After gtest: X11's None is a macro.
#include <SDL.h>
#include <X11/Xlib.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/backend/sdl/window_geometry.h"
#include "platform/backend/sdl/window_harness.h"
#include "platform/dos/mouse.h"
#include "platform/dos/video.h"
#include "support/game_dir.h"

namespace {

// Neighbours differ in every direction, so a block one pixel off shows.
uint8_t PatternAt(int x, int y) { return static_cast<uint8_t>((x + 3 * y) & 255); }
uint32_t PaletteRgb(int i) {
  const uint8_t r = static_cast<uint8_t>(i & 63), g = static_cast<uint8_t>(8 + 16 * (i >> 6)),
                b = static_cast<uint8_t>(63 - (i & 63));
  auto expand = [](uint8_t v) { return static_cast<uint32_t>((v << 2) | (v >> 4)); };
  return expand(r) << 16 | expand(g) << 8 | expand(b);
}

void ShowPattern() {
  BiosSetMode(0x13);
  PortOut(0x3C8, 0);
  for (int i = 0; i < 256; ++i) {
    PortOut(0x3C9, static_cast<uint8_t>(i & 63));
    PortOut(0x3C9, static_cast<uint8_t>(8 + 16 * (i >> 6)));
    PortOut(0x3C9, static_cast<uint8_t>(63 - (i & 63)));
  }
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) VideoMemory()[y * 320 + x] = PatternAt(x, y);
}

// The window's contents against the mode's rule: black borders, and in
// the picture each output pixel the colour of its game pixel (in vga mode
// wherever no seam is blended). A few first misses are told.
void CheckPicture(ChildChecks& c, ScalingMode mode, const std::vector<uint32_t>& screen, int sw, int wx,
                  int wy, int ww, int wh) {
  const PictureRect r = LayoutPicture(mode, ww, wh);
  if (!c.Check(wx >= 0 && wy >= 0 && wx + ww <= sw && static_cast<size_t>(wy + wh) * sw <= screen.size(),
               "the window is not all on the screen: " + std::to_string(wx) + "," + std::to_string(wy) + " " + std::to_string(ww) + "x" + std::to_string(wh)))
    return;
  AxisMap cols, rows;
  BuildAxis(320, r.w, &cols);
  BuildAxis(200, r.h, &rows);
  int misses = 0, exact = 0;
  for (int y = 0; y < wh; ++y) {
    for (int x = 0; x < ww; ++x) {
      const uint32_t got = screen[static_cast<size_t>(wy + y) * sw + wx + x];
      const int px = x - r.x, py = y - r.y;
      uint32_t want = 0;
      bool known = true;
      if (px >= 0 && py >= 0 && px < r.w && py < r.h) {
        if (mode == ScalingMode::Vga) {
          known = cols.weight[px] == 0 && rows.weight[py] == 0;
          want = PaletteRgb(PatternAt(cols.first[px], rows.first[py]));
        } else {
          // The mode's own rule, not the scaler's: w x h whole blocks.
          const int bw = r.w / 320, bh = r.h / 200;
          want = PaletteRgb(PatternAt(px / bw, py / bh));
        }
      }
      if (!known) continue;
      ++exact;
      if (got != want && ++misses <= 3) {
        std::ostringstream s;
        s << "pixel (" << x << ", " << y << ") of the " << ww << " x " << wh << " window is " << std::hex << got
          << ", not " << want;
        c.Note(s.str());
      }
    }
  }
  if (misses > 3) c.Note(std::to_string(misses) + " pixels in all are wrong");
  c.Check(mode != ScalingMode::Vga || exact > ww * wh / 3, "vga mode blended nearly everything");
}

// The host pointer over the picture's corners and centre reads as the
// game pixel shown there.
void CheckMouse(ChildChecks& c, Display* d, ScalingMode mode, int wx, int wy, int ww, int wh) {
  const PictureRect r = LayoutPicture(mode, ww, wh);
  struct Spot {
    const char* where;
    int x, y;
  };
  const Spot spots[] = {{"top left", r.x, r.y},
                        {"top right", r.x + r.w - 1, r.y},
                        {"bottom left", r.x, r.y + r.h - 1},
                        {"bottom right", r.x + r.w - 1, r.y + r.h - 1},
                        {"centre", r.x + r.w / 2, r.y + r.h / 2},
                        {"border", 0, 0}};
  for (const Spot& s : spots) {
    XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, wx + s.x, wy + s.y);
    XSync(d, False);
    Pass(80);
    MouseRegs m{3, 0, 0, 0};
    MouseInt33(m);
    const int px = std::clamp(static_cast<int>(int64_t(s.x - r.x) * 320 / r.w), 0, 319);
    const int py = std::clamp(static_cast<int>(int64_t(s.y - r.y) * 200 / r.h), 0, 199);
    std::ostringstream what;
    what << s.where << " of the " << ww << " x " << wh << " window reads " << m.cx / 2 << "," << m.dx
         << ", shows " << px << "," << py;
    c.Check(m.cx / 2 == px && m.dx == py, what.str());
  }
}

struct Host {
  const char* name;
  ScalingMode mode;
  const char* option;
  int w, h;
};
void PrintTo(const Host& d, std::ostream* os) { *os << d.name; }

class ScalingFullScreen : public ::testing::TestWithParam<Host> {};

// Full screen on a 1080-line and a 1200-line display, in every mode.
TEST_P(ScalingFullScreen, ShowsTheModesPicturePixelByPixel) {
  const Host p = GetParam();
  XServer server(p.w, p.h);
  ScratchGameDir dir;
  const WindowRun run = RunInWindow(
      server, dir.path(), {"--fullscreen", "--renderer=software", p.option}, [&p](ChildChecks& c) {
        ShowPattern();
        Pass(400);
        Display* d = XOpenDisplay(nullptr);
        if (!c.Check(d != nullptr, "no X connection")) return;
        int sw, sh;
        const std::vector<uint32_t> screen = GrabScreen(d, &sw, &sh);
        CheckPicture(c, p.mode, screen, sw, 0, 0, sw, sh);
        CheckMouse(c, d, p.mode, 0, 0, sw, sh);
        XCloseDisplay(d);
      });
  for (const std::string& f : run.failures) ADD_FAILURE() << f;
  EXPECT_TRUE(run.finished);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ScalingFullScreen,
    ::testing::Values(Host{"Vga1920x1080", ScalingMode::Vga, "--scaling=vga", 1920, 1080},
                      Host{"Vga1600x1200", ScalingMode::Vga, "--scaling=vga", 1600, 1200},
                      Host{"Integer1920x1080", ScalingMode::Integer, "--scaling=integer", 1920, 1080},
                      Host{"Integer1600x1200", ScalingMode::Integer, "--scaling=integer", 1600, 1200},
                      Host{"Square1920x1080", ScalingMode::Square, "--scaling=square", 1920, 1080},
                      Host{"Square1600x1200", ScalingMode::Square, "--scaling=square", 1600, 1200}),
    [](const auto& info) { return std::string(info.param.name); });

// In a window: --scale=N opens N whole pictures; resized by hand the mode
// holds, by either way of presenting; SDL will not shrink it below one
// whole picture.
TEST(ScalingWindowed, ModeHoldsAfterResizingAndTheWindowKeepsOneWholePicture) {
  XServer server(1280, 1024);
  for (const char* renderer : {"--renderer=software", "--renderer=gpu"}) {
    ScratchGameDir dir;
    const WindowRun run = RunInWindow(
        server, dir.path(), {"--scaling=integer", "--scale=2", renderer}, [renderer](ChildChecks& c) {
          ShowPattern();
          Pass(1500);
          Display* d = XOpenDisplay(nullptr);
          if (!c.Check(d != nullptr, "no X connection")) return;
          int wx, wy, ww, wh, sw, sh;
          const Window w = FindGameWindow(d, &wx, &wy, &ww, &wh);
          c.Check(ww == 640 && wh == 400, std::string(renderer) + ": --scale=2 opened " + std::to_string(ww) +
                                              " x " + std::to_string(wh));
          std::vector<uint32_t> screen = GrabScreen(d, &sw, &sh);
          CheckPicture(c, ScalingMode::Integer, screen, sw, wx, wy, ww, wh);
          XMoveResizeWindow(d, w, 0, 0, 1001, 607);
          XSync(d, False);
          Pass(500);
          FindGameWindow(d, &wx, &wy, &ww, &wh);
          c.Check(ww == 1001 && wh == 607, "the resize did not arrive");
          screen = GrabScreen(d, &sw, &sh);
          CheckPicture(c, ScalingMode::Integer, screen, sw, wx, wy, ww, wh);
          CheckMouse(c, d, ScalingMode::Integer, wx, wy, ww, wh);
          // Through SDL, as a window manager that keeps the hints would.
          SDL_Window* game = SDL_GetWindowFromID(1);
          if (c.Check(game != nullptr, "no SDL window 1")) {
            SDL_SetWindowSize(game, 100, 80);
            int gw, gh;
            SDL_GetWindowSize(game, &gw, &gh);
            c.Check(gw == 320 && gh == 200, "shrank to " + std::to_string(gw) + " x " + std::to_string(gh));
          }
          XCloseDisplay(d);
        });
    for (const std::string& f : run.failures) ADD_FAILURE() << renderer << ": " << f;
    EXPECT_TRUE(run.finished) << renderer;
  }
}

}  // namespace
