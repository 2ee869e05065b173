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
// Sends what is still buffered for the window's X connection, then sleeps
// until the connection has something to read or the milliseconds pass:
// 1 when there is something (or a signal came), 0 when the time ran out,
// -1 when the window is not on X (the caller then waits as SDL does).
int WaitForX(SDL_Window* window, int milliseconds);
#else
inline bool ManagerDoesFullscreen(SDL_Window*) { return true; }
inline void WatchForWindowLoss(volatile bool*) {}
inline int WaitForX(SDL_Window*, int) { return -1; }
#endif
