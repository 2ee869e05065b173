// The machine in its real window on a private X server, inside a child of
// the test process, so that a test can plug SDL's virtual game controllers
// into it (they exist only inside one process), drive it as the player's
// hands and look at what the X server shows.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Xlib's display, named without Xlib's header (whose names clash with the
// game's globals).
typedef struct _XDisplay Display;

// Xvfb with one screen of the given size and no window manager.
class XServer {
 public:
  XServer(int width, int height);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  // Empty when it could not start: a test then fails, it never skips.
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// The child's side: what went wrong, sent to the parent line by line.
class ChildChecks {
 public:
  explicit ChildChecks(int fd) : fd_(fd) {}
  // Records a failure unless ok; returns ok.
  bool Check(bool ok, const std::string& what);
  void Note(const std::string& what);

 private:
  int fd_;
};

struct WindowRun {
  bool finished = false;  // the body ran to its end and the machine shut down
  std::vector<std::string> failures;
};

// Forks; the child goes into a scratch game directory (dir), points SDL at
// the server, starts the machine with "--sound=none", the data set and the
// player's files in dir, a settings file of its own under dir, and args as
// from the command line, and runs body on the game's thread inside
// MachineRun.
WindowRun RunInWindow(const XServer& server, const std::string& dir,
                      const std::vector<std::string>& args,
                      const std::function<void(ChildChecks&)>& body, int timeoutSeconds = 60);

// ---- For the child ------------------------------------------------------

// The server's screen as 0xRRGGBB, row by row; *w and *h its size.
std::vector<uint32_t> GrabScreen(Display* display, int* w, int* h);
// The game's top-level window on the server and its place (0 when none).
unsigned long FindGameWindow(Display* display, int* x, int* y, int* w, int* h);

// An SDL virtual joystick that carries a real pad's IDs, with that pad's
// line of SDL's mapping database, so that SDL maps it as the real one.
struct PadModel {
  const char* name;
  uint16_t vendor, product;
  int sdlType;              // SDL_GameControllerType SDL reports for the IDs
  const char* mappings[2];  // the database's lines without the GUID (second may be null)
  int bottom, right, top;   // joystick buttons at those places
  int back, start;
  // The triggers: an axis (released at -32768), or a button when axis < 0.
  int leftTriggerAxis, rightTriggerAxis, leftTriggerButton, rightTriggerButton;
};
const PadModel& XboxPad();
const PadModel& PlayStationPad();
const PadModel& NintendoPad();

class VirtualPad {
 public:
  explicit VirtualPad(const PadModel& model);
  ~VirtualPad();
  bool Attached() const { return joystick_ != nullptr; }
  // The type SDL's controller layer reports for it.
  int Type() const;
  void Button(int button, bool down);
  void Axis(int axis, int value);
  void Hat(uint8_t value);
  void Stick(int x, int y);  // the left stick
  void Trigger(bool right, bool down);
  void Unplug();

 private:
  const PadModel& model_;
  void* joystick_ = nullptr;  // SDL_Joystick
  int instance_ = -1;
};

// Lets the machine run for ms (its polls and waits, showing the screen).
void Pass(uint32_t ms);
