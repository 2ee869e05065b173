// The window's direct words with X: left out of a build without X11.
#include "platform/backend/sdl/window_x11.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace {

volatile bool* windowLost = nullptr;
int (*previousXErrorHandler)(Display*, XErrorEvent*) = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) {
    if (windowLost) *windowLost = true;
    return 0;
  }
  return previousXErrorHandler ? previousXErrorHandler(display, error) : 0;
}

}  // namespace

void WatchForWindowLoss(volatile bool* lost) {
  windowLost = lost;
  previousXErrorHandler = XSetErrorHandler(OnXError);
}

// Without a window manager (a bare X server, a kiosk) SDL still takes the
// window for full screen and lays it out for the whole display, while the
// window itself keeps its size: the picture would be cut off.
bool ManagerDoesFullscreen(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
  const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
  if (supported == None || fullscreen == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, more = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM, &type,
                         &format, &count, &more, &data) == Success && data) {
    const Atom* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count && format == 32; ++i) found = found || atoms[i] == fullscreen;
    XFree(data);
  }
  return found;
}

int WaitForX(SDL_Window* window, int milliseconds) {
  static SDL_Window* known = nullptr;
  static Display* display = nullptr;
  if (window != known) {
    known = window;
    display = nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
      display = info.info.x11.display;
  }
  if (!display) return -1;
  XFlush(display);
  // Events Xlib has read already (with a reply, say) are no longer on the
  // socket: poll would sleep over them.
  if (XEventsQueued(display, QueuedAlready) > 0) return 1;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  return poll(&connection, 1, milliseconds) != 0 ? 1 : 0;
}
