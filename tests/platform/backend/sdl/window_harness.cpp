/*
 * Starts a private Xvfb server, forks a child that runs the machine in a window on it, and carries
 * the child's findings back to the test over a pipe. An XServer with a name has to exist first,
 * since RunInWindow points the child's DISPLAY at it. In the child, ChildChecks writes one line of
 * text per finding; the parent splits the text into lines, which become failures or the mark that
 * the run finished. The screen and window lookups and VirtualPad serve the body inside the child,
 * because a virtual joystick exists only in the process that attached it.
 */
#include "platform/backend/sdl/window_harness.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/dos/dosclock.h"
#include "platform/machine.h"

namespace {

// One Xvfb on a display number of its own choosing; its pid and name.
pid_t StartXvfb(const std::string& screen, std::string* name) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    // With -displayfd Xvfb picks a free display itself and writes its number to the given
    // descriptor, so the pipe's write end has to become descriptor 3 before the exec.
    close(fds[0]);
    dup2(fds[1], 3);
    freopen("/dev/null", "w", stderr);
    execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", screen.c_str(), "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  // While the parent held its own copy of the write end, a server that died early would leave the
  // read below waiting for ever. With it closed, that read returns 0 and the name stays empty.
  close(fds[1]);
  char number[16] = {};
  const ssize_t n = read(fds[0], number, sizeof number - 1);
  close(fds[0]);
  // The server ends the number with a newline: "99\n" becomes ":99". The pid is returned even when
  // no number came, so the caller still has a child to reap.
  if (n > 0) *name = ':' + std::string(number, number + std::strcspn(number, "\n"));
  return pid;
}

// Tries to connect up to 30 times with 100 ms between tries, about 3 s of waiting, as a server may
// have a number before it takes clients.
bool Answers(const std::string& name) {
  for (int tries = 0; tries < 30; ++tries) {
    if (Display* d = XOpenDisplay(name.c_str())) {
      XCloseDisplay(d);
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

}  // namespace

// Depth 24 gives the 0xRRGGBB pixels that GrabScreen masks out. After three failed attempts pid_
// is -1 and name_ is empty, which RunInWindow reports as a failure.
XServer::XServer(int width, int height) {
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  // A server that lost its display number to another one starting at the
  // same moment is gone at once: start another.
  for (int attempt = 0; attempt < 3; ++attempt) {
    std::string name;
    pid_ = StartXvfb(screen, &name);
    if (pid_ > 0 && !name.empty() && Answers(name)) {
      name_ = name;
      return;
    }
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      // Reaps the failed server before the next attempt overwrites pid_; otherwise it would stay
      // behind as a zombie.
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }
}

XServer::~XServer() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

bool ChildChecks::Check(bool ok, const std::string& what) {
  if (!ok) Note(what);
  return ok;
}

void ChildChecks::Note(const std::string& what) {
  std::string line = what;
  // A newline inside the message would reach the parent as two separate findings.
  for (char& c : line)
    if (c == '\n') c = ' ';
  line += '\n';
  if (write(fd_, line.data(), line.size()) < 0) _exit(3);
}

namespace {

// RunChildBody takes no arguments, so the body and its checks reach it through these two. They are
// set only in the forked child, just before MachineRun.
std::function<void(ChildChecks&)> childBody;
ChildChecks* childChecks = nullptr;

void RunChildBody() { childBody(*childChecks); }

}  // namespace

WindowRun RunInWindow(const XServer& server, const std::string& dir,
                      const std::vector<std::string>& args,
                      const std::function<void(ChildChecks&)>& body, int timeoutSeconds) {
  WindowRun run;
  if (server.name().empty()) {
    run.failures.push_back("no X server (is Xvfb installed?)");
    return run;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    run.failures.push_back("no pipe");
    return run;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    ChildChecks checks(fds[1]);
    // The paths built from dir below are used after this change of directory, so dir has to be
    // absolute.
    if (chdir(dir.c_str()) != 0) _exit(126);
    setenv("DISPLAY", server.name().c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    // With a Wayland display in the environment SDL could open its window there instead of on the
    // private X server.
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Settings of its own, so that what one run keeps (the window's size,
    // full screen) cannot start the next.
    setenv("XDG_CONFIG_HOME", (dir + "/.config").c_str(), 1);
    freopen("/dev/null", "w", stdout);
    std::vector<std::string> words{"torvane", "--sound=none", "--data=" + dir, "--files=" + dir};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of words, so words must be complete by now and must not
    // change while the machine uses argv.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    int code = 0;
    if (!MachineStart(static_cast<int>(words.size()), argv.data(), &code)) {
      checks.Note("the machine did not start in the window (code " + std::to_string(code) + ")");
      _exit(4);
    }
    childBody = body;
    childChecks = &checks;
    code = MachineRun(RunChildBody);
    // The parent takes a line that starts with "done " as the sign of a finished run, not as a
    // failure, so a body's own notes must not start that way.
    checks.Note("done " + std::to_string(code));
    // Without the run time's goodbye: the video libraries keep allocations
    // to the end that are not ours to free.
    _exit(0);
  }
  close(fds[1]);
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  int status = 0;
  bool ended = false;
  // Non-blocking reads let the loop watch the deadline and the child's end while it empties the
  // pipe; a full pipe would stall the child in Note.
  fcntl(fds[0], F_SETFL, O_NONBLOCK);
  while (std::chrono::steady_clock::now() < deadline) {
    char buffer[4096];
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n > 0) text.append(buffer, buffer + n);
    if (waitpid(pid, &status, WNOHANG) == pid) {
      ended = true;
      while (read(fds[0], buffer, sizeof buffer) > 0) {
      }
      break;
    }
    if (n <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!ended) {
    // SIGKILL cannot be held off by a hung machine. Waiting for its end closes the child's side of
    // the pipe, so the last read still collects what it had noted before the timeout.
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    run.failures.push_back("the window run outlived " + std::to_string(timeoutSeconds) + " s");
  }
  char rest[4096];
  ssize_t n;
  while ((n = read(fds[0], rest, sizeof rest)) > 0) text.append(rest, rest + n);
  close(fds[0]);
  size_t start = 0;
  // For example, "no picture\ndone 0\n" gives one failure, "no picture", and sets finished. Last
  // text without a newline counts as a line too.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    if (line.rfind("done ", 0) == 0) run.finished = true;
    else if (!line.empty()) run.failures.push_back(line);
    start = end + 1;
  }
  // A run killed at the deadline has its failure already. The number is the raw wait status, not
  // the exit code: _exit(4) reads as 1024 on Linux.
  if (ended && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
    run.failures.push_back("the window run ended with status " + std::to_string(status));
  return run;
}

std::vector<uint32_t> GrabScreen(Display* display, int* w, int* h) {
  const Window root = DefaultRootWindow(display);
  XWindowAttributes a;
  XGetWindowAttributes(display, root, &a);
  *w = a.width;
  *h = a.height;
  std::vector<uint32_t> out(static_cast<size_t>(a.width) * a.height, 0);
  XImage* image = XGetImage(display, root, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  // If the grab fails, the caller gets a black picture of the right size, not an empty vector.
  if (!image) return out;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      out[static_cast<size_t>(y) * a.width + x] = static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
  XDestroyImage(image);
  return out;
}

// Looks only at the root's direct children, which is enough because no window manager wraps the
// game's window in a frame. X lists children from bottom to top, so the topmost match wins. With
// no match the outputs keep their old values.
unsigned long FindGameWindow(Display* d, int* x, int* y, int* w, int* h) {
  Window root, parent, *children = nullptr, found = 0;
  unsigned count = 0;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes a;
      if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable && a.width >= 160) {
        found = children[i];
        *w = a.width;
        *h = a.height;
        Window child;
        // Translating the window's own origin gives the place of its contents on the screen,
        // inside any border.
        XTranslateCoordinates(d, found, DefaultRootWindow(d), 0, 0, x, y, &child);
      }
    }
    if (children) XFree(children);
  }
  return found;
}

// ---- Pads -----------------------------------------------------------------

const PadModel& XboxPad() {
  // The trailing numbers must agree with the mapping line: top is 3 as in y:b3, back 6 as in
  // back:b6, and the trigger axes 2 and 5 as in a2 and a5. The object is static because VirtualPad
  // keeps a reference to its model.
  static const PadModel m{
      "Xbox 360 Controller", 0x045e, 0x028e, SDL_CONTROLLER_TYPE_XBOX360,
      {"X360 Controller,a:b0,b:b1,back:b6,dpdown:h0.4,dpleft:h0.8,dpright:h0.2,dpup:h0.1,guide:b8,"
       "leftshoulder:b4,leftstick:b9,lefttrigger:a2,leftx:a0,lefty:a1,rightshoulder:b5,rightstick:b10,"
       "righttrigger:a5,rightx:a3,righty:a4,start:b7,x:b2,y:b3,",
       nullptr},
      0, 1, 3, 6, 7, 2, 5, -1, -1};
  return m;
}

const PadModel& PlayStationPad() {
  static const PadModel m{
      "PS4 Controller", 0x054c, 0x05c4, SDL_CONTROLLER_TYPE_PS4,
      {"PS4 Controller,a:b0,b:b1,back:b8,dpdown:h0.4,dpleft:h0.8,dpright:h0.2,dpup:h0.1,guide:b10,"
       "leftshoulder:b4,leftstick:b11,lefttrigger:a2,leftx:a0,lefty:a1,rightshoulder:b5,rightstick:b12,"
       "righttrigger:a5,rightx:a3,righty:a4,start:b9,x:b3,y:b2,",
       nullptr},
      0, 1, 2, 8, 9, 2, 5, -1, -1};
  return m;
}

// Its two lines: which one SDL takes depends on the labels hint, and with
// SDL's default (labels) the A it reports is the right-hand button.
const PadModel& NintendoPad() {
  // Both triggers are buttons here, 7 and 8, so their axes are -1 and Trigger presses buttons
  // instead.
  static const PadModel m{
      "Nintendo Switch Pro Controller", 0x057e, 0x2009, SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO,
      {"Nintendo Switch Pro Controller,a:b1,b:b0,back:b9,dpdown:h0.4,dpleft:h0.8,dpright:h0.2,"
       "dpup:h0.1,guide:b11,leftshoulder:b5,leftstick:b12,lefttrigger:b7,leftx:a0,lefty:a1,misc1:b4,"
       "rightshoulder:b6,rightstick:b13,righttrigger:b8,rightx:a2,righty:a3,start:b10,x:b2,y:b3,"
       "hint:SDL_GAMECONTROLLER_USE_BUTTON_LABELS:=1,",
       "Nintendo Switch Pro Controller,a:b0,b:b1,back:b9,dpdown:h0.4,dpleft:h0.8,dpright:h0.2,"
       "dpup:h0.1,guide:b11,leftshoulder:b5,leftstick:b12,lefttrigger:b7,leftx:a0,lefty:a1,misc1:b4,"
       "rightshoulder:b6,rightstick:b13,righttrigger:b8,rightx:a2,righty:a3,start:b10,x:b3,y:b2,"
       "hint:!SDL_GAMECONTROLLER_USE_BUTTON_LABELS:=1,"},
      0, 1, 2, 9, 10, -1, -1, 7, 8};
  return m;
}

VirtualPad::VirtualPad(const PadModel& model) : model_(model) {
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  // Six axes and sixteen buttons cover the highest numbers the mappings use, a5 and b13.
  desc.naxes = 6;
  desc.nbuttons = 16;
  desc.nhats = 1;
  desc.vendor_id = model.vendor;
  desc.product_id = model.product;
  desc.name = model.name;
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  // On failure joystick_ stays null: Attached is false and the input methods do nothing.
  if (index < 0) return;
  char guid[64];
  // SDL finds a mapping by the GUID at its start, so the one SDL gave this device is put before
  // each line.
  SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
  for (const char* line : model.mappings)
    if (line) SDL_GameControllerAddMapping((std::string(guid) + "," + line).c_str());
  SDL_Joystick* j = SDL_JoystickOpen(index);
  if (!j) return;
  // Has to be set before the triggers are put at rest, as Axis ignores calls while it is null. An
  // axis left at 0 would read as a trigger half pulled.
  joystick_ = j;
  instance_ = SDL_JoystickInstanceID(j);
  // Analogue triggers rest at the bottom of their axis.
  if (model.leftTriggerAxis >= 0) Axis(model.leftTriggerAxis, -32768);
  if (model.rightTriggerAxis >= 0) Axis(model.rightTriggerAxis, -32768);
}

VirtualPad::~VirtualPad() { Unplug(); }

int VirtualPad::Type() const {
  // Device indices shift as pads come and go, so the pad is looked up by its instance ID. Gives -1
  // once it is unplugged.
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == instance_) return SDL_GameControllerTypeForIndex(i);
  return -1;
}

// SDL holds a virtual input back until its next joystick update, so the machine has to poll, as
// during Pass, before the change shows.
void VirtualPad::Button(int button, bool down) {
  if (joystick_) SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(joystick_), button, down);
}

// The value must lie in -32768..32767; the cast would turn 32768 into -32768.
void VirtualPad::Axis(int axis, int value) {
  if (joystick_) SDL_JoystickSetVirtualAxis(static_cast<SDL_Joystick*>(joystick_), axis, static_cast<Sint16>(value));
}

// The value is a set of direction bits, as in the mappings' h0.1 for up and h0.2 for right: 3 is
// up and right together.
void VirtualPad::Hat(uint8_t value) {
  if (joystick_) SDL_JoystickSetVirtualHat(static_cast<SDL_Joystick*>(joystick_), 0, value);
}

void VirtualPad::Stick(int x, int y) {
  Axis(0, x);
  Axis(1, y);
}

void VirtualPad::Trigger(bool right, bool down) {
  const int axis = right ? model_.rightTriggerAxis : model_.leftTriggerAxis;
  if (axis >= 0) Axis(axis, down ? 32767 : -32768);
  else Button(right ? model_.rightTriggerButton : model_.leftTriggerButton, down);
}

void VirtualPad::Unplug() {
  if (!joystick_) return;
  // Detaching needs the current device index, not the instance ID, and the joystick is closed
  // first.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) == instance_) {
      SDL_JoystickClose(static_cast<SDL_Joystick*>(joystick_));
      SDL_JoystickDetachVirtual(i);
      break;
    }
  }
  // Makes a second call harmless, such as the destructor's after a test has unplugged the pad
  // itself.
  joystick_ = nullptr;
}

void Pass(uint32_t ms) { DosDelay(ms); }
