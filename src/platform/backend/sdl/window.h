// The window back end (SDL2), as the machine starts and installs it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/backend/backend.h"
#include "platform/backend/sdl/pad_motion.h"
#include "platform/backend/sdl/window_geometry.h"

enum class WindowRenderer : uint8_t { Auto, Gpu, Software };
struct WindowOptions {
  bool fullscreen = false;
  WindowRenderer renderer = WindowRenderer::Auto;
  int scale = 3;  // initial window size in whole multiples of the mode's smallest picture
  int width = 0, height = 0;  // or in pixels, when not 0
  ScalingMode scaling = ScalingMode::Vga;
  PadSettings pad;
};
bool WindowStart(const WindowOptions& options, std::string* error);
uint64_t WindowNowMs();
void WindowPoll(PollFor who);
void WindowWait(uint32_t milliseconds);
void WindowPump();
void WindowWarpMouse(int x640, int y200);
void WindowShutdown(bool holdForReading);
// Called at every poll and wait before the host's events are taken, with
// the window's milliseconds, so that a test can act as the player's hands
// while the game runs. Empty: none.
void WindowSetTicker(std::function<void(uint64_t nowMs)> onTick);
// Whether the window is in full screen and its size when it is not.
void WindowPlacement(bool* fullscreen, int* width, int* height);
// An error that ends the program before its window opens, in a box of its
// own for a player who started it without a terminal (nothing without a
// display).
void WindowShowError(const std::string& message);
