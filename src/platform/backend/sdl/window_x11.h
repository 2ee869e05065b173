// The few things the window asks of X itself, which SDL does not offer.
// Built only where X11 is (TORVANE_X11); elsewhere the window does
// without: SDL's own full screen, and no watch for a window destroyed
// from outside.
#pragma once

struct SDL_Window;

#ifdef TORVANE_X11
// Whether a window manager is there to carry out a full-screen request;
// true when the window is not on X.
bool ManagerDoesFullscreen(SDL_Window* window);
// From now on X's complaint that our window is gone sets *lost instead of
// ending the program.
void WatchForWindowLoss(volatile bool* lost);
#else
inline bool ManagerDoesFullscreen(SDL_Window*) { return true; }
inline void WatchForWindowLoss(volatile bool*) {}
#endif
