#include "platform/backend/sdl/pad.h"

#include <algorithm>
#include <vector>

#include "platform/backend/sdl/letter_picker.h"
#include "platform/dos/devices.h"

namespace {

// A pad's hands on the mouse buttons: each may come from a face button or
// a trigger, and a button stays down while any of them holds it.
enum Source { kFaceBottom, kFaceRight, kTriggerRight, kTriggerLeft, kSources };
constexpr int kSourceMask[kSources] = {1, 2, 1, 2};
// Triggers are analogue: pressed past half way, let go under a quarter.
constexpr int kTriggerOn = 16384, kTriggerOff = 8192;
// The stick as a d-pad on the letter board.
constexpr int kStickAsDirection = 16384;

enum Direction { kUp, kDown, kLeft, kRight, kDirections };
constexpr int kStepX[kDirections] = {0, 0, -1, 1}, kStepY[kDirections] = {-1, 1, 0, 0};

struct Pad {
  SDL_GameController* controller = nullptr;
  SDL_JoystickID id = -1;
  bool holds[kSources] = {};
  HeldStep dpad[kDirections];
  HeldStep stick[kDirections];  // only on the letter board
};

bool started = false;
PadSettings settings;
std::vector<Pad> pads;
int buttonsDown = 0;  // the mouse buttons the pads hold, as the driver has them
PointerGlide glide;
uint64_t lastGlideUs = 0;
LetterPicker board;
uint32_t boardGeneration = 0;

Pad* Find(SDL_JoystickID id) {
  for (Pad& p : pads)
    if (p.id == id) return &p;
  return nullptr;
}

// The mouse buttons as the union of every pad's hands.
PadNews SyncButtons() {
  int want = 0;
  for (const Pad& p : pads)
    for (int s = 0; s < kSources; ++s)
      if (p.holds[s]) want |= kSourceMask[s];
  PadNews news;
  const int pressed = want & ~buttonsDown, released = buttonsDown & ~want;
  if (released) MouseHostButton(released, false);
  if (pressed) MouseHostButton(pressed, true);
  news.mouse = pressed || released;
  buttonsDown = want;
  return news;
}

PadNews Hold(Pad& p, Source s, bool down) {
  p.holds[s] = down;
  return SyncButtons();
}

PadNews Key(uint8_t ascii) {
  KeyboardPush(ascii, ScanCodeOfChar(static_cast<char>(ascii)));
  PadNews news;
  news.keys = true;
  return news;
}

PadNews BoardChanged() {
  ++boardGeneration;
  PadNews news;
  news.picture = true;
  return news;
}

PadNews OpenBoard(bool open) {
  board.open = open;
  // Whatever the pad held as the mouse is let go: the board has the buttons now.
  for (Pad& p : pads)
    for (bool& h : p.holds) h = false;
  PadNews news = SyncButtons();
  news |= BoardChanged();
  return news;
}

// A step of the pointer by whole screen pixels, as the d-pad gives them.
PadNews Nudge(int dx, int dy, int steps) {
  int x, y, x1, x2, y1, y2;
  MouseHostPosition(&x, &y);
  MouseHostLimits(&x1, &x2, &y1, &y2);
  x = std::clamp(x + 2 * dx * steps, std::max(x1, 0), std::min(x2, 639));
  y = std::clamp(y + dy * steps, std::max(y1, 0), std::min(y2, 199));
  MouseHostMove(x, y);
  glide.Stop();
  PadNews news;
  news.mouse = true;
  return news;
}

PadNews Direct(Direction d, int steps) {
  if (steps <= 0) return {};
  if (board.open) {
    board.Move(kStepX[d] * steps, kStepY[d] * steps);
    return BoardChanged();
  }
  return Nudge(kStepX[d], kStepY[d], steps);
}

int DirectionOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return kUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return kDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return kLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return kRight;
    default: return -1;
  }
}

PadNews Button(Pad& p, Uint8 button, bool down, uint64_t now) {
  const int d = DirectionOf(button);
  if (d >= 0) {
    if (!down) {
      p.dpad[d].Release();
      return {};
    }
    return Direct(static_cast<Direction>(d), p.dpad[d].Press(now));
  }
  if (board.open) {
    if (!down) return {};
    switch (button) {
      case SDL_CONTROLLER_BUTTON_A: return Key(static_cast<uint8_t>(board.Chosen()));
      case SDL_CONTROLLER_BUTTON_B: return Key(8);
      case SDL_CONTROLLER_BUTTON_START: {
        PadNews news = Key(13);
        news |= OpenBoard(false);
        return news;
      }
      case SDL_CONTROLLER_BUTTON_BACK: {
        PadNews news = Key(27);
        news |= OpenBoard(false);
        return news;
      }
      case SDL_CONTROLLER_BUTTON_Y: return OpenBoard(false);
      default: return {};
    }
  }
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return Hold(p, kFaceBottom, down);
    case SDL_CONTROLLER_BUTTON_B: return Hold(p, kFaceRight, down);
    case SDL_CONTROLLER_BUTTON_START: return down ? Key(13) : PadNews{};
    case SDL_CONTROLLER_BUTTON_BACK: return down ? Key(27) : PadNews{};
    case SDL_CONTROLLER_BUTTON_Y: return down ? OpenBoard(true) : PadNews{};
    default: return {};
  }
}

PadNews Trigger(Pad& p, Source s, int value) {
  if (board.open) return {};
  const bool held = p.holds[s];
  if (!held && value >= kTriggerOn) return Hold(p, s, true);
  if (held && value < kTriggerOff) return Hold(p, s, false);
  return {};
}

void Open(int deviceIndex) {
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  if (Find(id)) {
    SDL_GameControllerClose(c);  // SDL holds a count; ours is already open
    return;
  }
  Pad pad;
  pad.controller = c;
  pad.id = id;
  pads.push_back(pad);
}

// A pad pulled out lets go of everything it held; the pointer stays put.
PadNews Close(SDL_JoystickID id) {
  auto it = std::find_if(pads.begin(), pads.end(), [id](const Pad& p) { return p.id == id; });
  if (it == pads.end()) return {};
  SDL_GameControllerClose(it->controller);
  pads.erase(it);
  glide.Stop();
  // With no pad left nothing could close the board.
  if (pads.empty() && board.open) return OpenBoard(false);
  return SyncButtons();
}

// The stick of every pad, added up.
void StickSum(int* x, int* y) {
  long sx = 0, sy = 0;
  for (const Pad& p : pads) {
    sx += SDL_GameControllerGetAxis(p.controller, SDL_CONTROLLER_AXIS_LEFTX);
    sy += SDL_GameControllerGetAxis(p.controller, SDL_CONTROLLER_AXIS_LEFTY);
  }
  *x = static_cast<int>(std::clamp(sx, -32768L, 32767L));
  *y = static_cast<int>(std::clamp(sy, -32768L, 32767L));
}

bool StickPushed() {
  int x, y;
  StickSum(&x, &y);
  double vx, vy;
  StickVelocity(x, y, settings, &vx, &vy);
  return vx != 0 || vy != 0;
}

}  // namespace

void PadStart(const PadSettings& s) {
  settings = s;
  if (!settings.enabled || started) return;
  // By position, as on an Xbox pad: the bottom face button is A even on
  // pads that print A on the right one. SDL's default is the labels.
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
  started = true;
  buttonsDown = 0;
  glide.Stop();
  board = LetterPicker{};
  lastGlideUs = 0;
}

void PadStop() {
  if (!started) return;
  for (Pad& p : pads) SDL_GameControllerClose(p.controller);
  pads.clear();
  buttonsDown = 0;
  board.open = false;
  started = false;
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

PadNews PadEvent(const SDL_Event& e, uint64_t now) {
  if (!started) return {};
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Open(e.cdevice.which);
      return {};
    case SDL_CONTROLLERDEVICEREMOVED:
      return Close(e.cdevice.which);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (Pad* p = Find(e.cbutton.which))
        return Button(*p, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN, now);
      return {};
    case SDL_CONTROLLERAXISMOTION:
      if (Pad* p = Find(e.caxis.which)) {
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return Trigger(*p, kTriggerRight, e.caxis.value);
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) return Trigger(*p, kTriggerLeft, e.caxis.value);
      }
      return {};
    default:
      return {};
  }
}

PadNews PadStep(uint64_t now, bool mouseRead) {
  if (!started || pads.empty()) return {};
  PadNews news;
  for (Pad& p : pads)
    for (int d = 0; d < kDirections; ++d) news |= Direct(static_cast<Direction>(d), p.dpad[d].Due(now));
  if (board.open) {
    glide.Stop();
    lastGlideUs = now;
    int x, y;
    StickSum(&x, &y);
    const bool toward[kDirections] = {y <= -kStickAsDirection, y >= kStickAsDirection,
                                      x <= -kStickAsDirection, x >= kStickAsDirection};
    Pad& first = pads.front();
    for (int d = 0; d < kDirections; ++d) {
      HeldStep& h = first.stick[d];
      if (!toward[d]) h.Release();
      else news |= Direct(static_cast<Direction>(d), h.Held() ? h.Due(now) : h.Press(now));
    }
    return news;
  }
  if (!mouseRead) return news;
  int sx, sy;
  StickSum(&sx, &sy);
  double vx, vy;
  StickVelocity(sx, sy, settings, &vx, &vy);
  // A long pause between two reads (a fade, a disk wait) is not a long push.
  const double seconds = lastGlideUs ? std::min<uint64_t>(now - lastGlideUs, 250000) / 1e6 : 0;
  lastGlideUs = now;
  if (vx == 0 && vy == 0) {
    glide.Stop();
    return news;
  }
  int x, y, x1, x2, y1, y2;
  MouseHostPosition(&x, &y);
  MouseHostLimits(&x1, &x2, &y1, &y2);
  const int oldX = x, oldY = y;
  glide.Step(vx, vy, seconds, x1, x2, y1, y2, &x, &y);
  if (x != oldX || y != oldY) {
    MouseHostMove(x, y);
    news.mouse = true;
  }
  return news;
}

uint64_t PadNextStepUs(uint64_t now) {
  if (!started || pads.empty()) return 0;
  uint64_t next = 0;
  auto soonest = [&next](uint64_t t) { next = next ? std::min(next, t) : t; };
  for (const Pad& p : pads) {
    for (int d = 0; d < kDirections; ++d) {
      if (p.dpad[d].Held()) soonest(p.dpad[d].NextUs());
      if (board.open && p.stick[d].Held()) soonest(p.stick[d].NextUs());
    }
  }
  // A pushed stick glides smoothly: a step every few milliseconds.
  if (StickPushed()) soonest(now + 8000);
  return next;
}

bool PadPickerOpen() { return board.open; }

uint32_t PadPickerGeneration() { return boardGeneration; }

void PadDrawPicker(uint32_t* pixels, int width, int height) { DrawLetterPicker(board, pixels, width, height); }
