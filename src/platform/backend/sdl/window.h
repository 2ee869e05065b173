// The window back end (SDL2), as the machine starts and installs it.
#pragma once
#include <cstdint>
#include <string>

#include "platform/backend/backend.h"

enum class WindowRenderer : uint8_t { Auto, Gpu, Software };
struct WindowOptions {
  bool fullscreen = false;
  WindowRenderer renderer = WindowRenderer::Auto;
  int scale = 3;  // initial window size in multiples of 320 x 240
  int width = 0, height = 0;  // or in pixels, when not 0
};
bool WindowStart(const WindowOptions& options, std::string* error);
bool WindowActive();
uint64_t WindowNowMs();
void WindowPoll(PollFor who);
void WindowWait(uint32_t milliseconds);
void WindowWarpMouse(int x640, int y200);
void WindowShutdown(bool holdForReading);
// Whether the window is in full screen and its size when it is not.
void WindowPlacement(bool* fullscreen, int* width, int* height);
// An error that ends the program before its window opens, in a box of its
// own for a player who started it without a terminal (nothing without a
// display).
void WindowShowError(const std::string& message);
