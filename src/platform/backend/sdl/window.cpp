// The window back end (SDL2): the screen in a resizable 4:3 window, the
// host's keyboard and mouse as the BIOS and the mouse driver see them.
//
// The game polls in tight loops. The DOS clock moves only at its 18.2 Hz
// tick and the mouse and keys only with host events, so a poll that finds
// nothing new for what the game watches sleeps until the next tick, the
// next event or, when a changed picture waits, the next display refresh.
// The screen is shown from inside those polls and waits, at most once per
// refresh and only when it changed.
#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <strings.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/backend/sdl/window.h"
#include "platform/backend/sdl/pad.h"
#include "platform/dos/devices.h"
#include "platform/dos/video.h"
#include "platform/backend/sdl/row_scaler.h"
#include "platform/backend/sdl/window_geometry.h"
#include "platform/backend/sdl/window_x11.h"

namespace {

using Clock = std::chrono::steady_clock;

bool active = false;
Clock::time_point startTime;
SDL_Window* window = nullptr;
// The picture goes out through an SDL renderer where OpenGL runs on a
// GPU; where it is only a software rasteriser (virtual machines, remote
// desktops) drawing a textured quad costs far more than copying the
// scaled picture into the window's own surface, so that is done instead.
SDL_Renderer* renderer = nullptr;
bool onSurface = false;
SDL_Texture* screenTexture = nullptr;  // the picture at its final size

uint8_t shownVideo[kVideoBytes];
uint32_t shownGeneration = 0;
int shownMode = -1;
bool shownCursor = false;
bool redrawNeeded = true;
uint64_t lastPresentUs = 0;
uint64_t refreshUs = 16667;

// What the host has changed and what the game has read of it, per device;
// a device counts as watched while the game keeps reading it.
struct Watch {
  uint32_t changes = 0, seen = 0;
  uint64_t lastReadUs = 0, changedUs = 0;
};
Watch mouseWatch, keyWatch;
uint64_t clockLastReadUs = 0;
constexpr uint64_t kWatchedUs = 250000;
// A change the game has not read within this long is not on its way: the
// game is waiting for something else first (a frame loop for its tick),
// and polling on without sleep until then would only burn the time.
constexpr uint64_t kOnItsWayUs = 1000;


SDL_Rect dest{0, 0, 320, 240};  // where the picture goes, in output pixels
ScalingMode scaling = ScalingMode::Vga;
int warpedX = -1, warpedY = -1;  // the host position we warped to

// The window destroyed from outside (not closed: a close is asked for and
// arrives as SDL_QUIT). X reports it as an error on our next request; left
// to Xlib's default handler that would end the program on the spot, losing
// the settings the normal way out saves. Noted here, acted on in the poll.
volatile bool windowLost = false;

uint64_t NowUs() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - startTime).count());
}

void Changed(Watch& w) {
  ++w.changes;
  w.changedUs = NowUs();
}

#ifdef __EMSCRIPTEN__
// The browser draws, plays and delivers input only while the game sleeps.
void Sleep(uint64_t us) { emscripten_sleep(static_cast<unsigned>(us / 1000)); }
// A sleep that the page cuts short at the host's next input (its listeners
// call Module.torvaneWake): one wake where SDL_WaitEventTimeout would wake
// every millisecond to look.
EM_ASYNC_JS(void, NapUntilInput, (int ms), {
  await new Promise((resolve) => {
    const timer = setTimeout(resolve, ms);
    Module.torvaneWake = () => { clearTimeout(timer); resolve(); };
  });
  Module.torvaneWake = null;
});
#else
void Sleep(uint64_t us) { std::this_thread::sleep_for(std::chrono::microseconds(us)); }
#endif

bool CursorPhase() { return (NowUs() / 230000) % 2 == 0; }

// The window's size in output pixels.
void OutputSize(int* w, int* h) {
  if (renderer) SDL_GetRendererOutputSize(renderer, w, h);
  else SDL_GetWindowSize(window, w, h);
}

// The window's geometry now, with the picture fitted to the output.
WindowGeometry Geometry() {
  WindowGeometry g{1, 1, 1, 1, {dest.x, dest.y, dest.w, dest.h}};
  SDL_GetWindowSize(window, &g.winW, &g.winH);
  OutputSize(&g.outW, &g.outH);
  return g;
}

void UpdateLayout() {
  int outW = 0, outH = 0;
  OutputSize(&outW, &outH);
  if (outW <= 0 || outH <= 0) return;
  const PictureRect r = LayoutPicture(scaling, outW, outH);
  dest = SDL_Rect{r.x, r.y, r.w, r.h};
}

void RefreshRate() {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window);
  int hz = 0;
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) hz = mode.refresh_rate;
  if (hz < 24 || hz > 500) hz = 60;
  refreshUs = 1000000 / hz;
}

uint32_t shownPicker = 0;  // the letter board's look last shown

bool ScreenChanged() {
  if (redrawNeeded) return true;
  if (PadPickerGeneration() != shownPicker) return true;
  const int mode = BiosVideoMode();
  if (mode != shownMode || VideoGeneration() != shownGeneration) return true;
  if (mode == 3) return CursorPhase() != shownCursor;
  return std::memcmp(VideoMemory(), shownVideo, kVideoBytes) != 0;
}

std::vector<uint32_t> sourcePixels;  // the screen, at its own size
std::vector<uint32_t> wideRows;      // the same, each row at the final width
std::vector<char> sourceDirty;       // source rows scaled again this time
AxisMap columns, rows;
ColumnRuns columnRuns;
int mappedW = 0, mappedH = 0;
SDL_Surface* shownSurface = nullptr;

#ifndef __EMSCRIPTEN__
int mappedDestW = 0, mappedDestH = 0;
int screenTextureW = 0, screenTextureH = 0;

void EnsureTexture() {
  if (screenTexture && screenTextureW == dest.w && screenTextureH == dest.h) return;
  if (screenTexture) SDL_DestroyTexture(screenTexture);
  screenTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, dest.w, dest.h);
  screenTextureW = dest.w;
  screenTextureH = dest.h;
}

// Output rows to write; all of them unless only a few source rows changed,
// and of each the columns that changed.
std::vector<char> rowDirty;
struct Span {
  int x0, x1;
};
std::vector<Span> sourceSpan, rowSpan;

// The rows of the final picture, each dest.w words, pitch bytes apart.
void ScaleRows(uint8_t* pixels, int pitch, bool all) {
  for (int y = 0; y < dest.h; ++y) {
    uint32_t* out = reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(y) * pitch);
    if (all) FinalRow(wideRows.data(), rows, y, dest.w, out);
    else if (rowDirty[y]) FinalRow(wideRows.data(), rows, y, dest.w, out, rowSpan[y].x0, rowSpan[y].x1);
  }
}

std::vector<uint32_t> convertRows;  // for a surface of another pixel format

std::vector<SDL_Rect> bands;

// Only the bands of rows that changed go to the window: in a mission a
// frame differs from the last in a few small moving objects.
void PresentOnSurface(bool all) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface || surface->w < dest.x + dest.w || surface->h < dest.y + dest.h) return;
  const bool whole = redrawNeeded || surface != shownSurface;
  all = all || whole;
  shownSurface = surface;
  if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  const Uint32 format = surface->format->format;
  uint8_t* at = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(dest.y) * surface->pitch +
                static_cast<size_t>(dest.x) * surface->format->BytesPerPixel;
  const bool direct = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
  if (direct) {
    ScaleRows(at, surface->pitch, all);
  } else {
    all = true;
    convertRows.resize(static_cast<size_t>(dest.w) * dest.h);
    ScaleRows(reinterpret_cast<uint8_t*>(convertRows.data()), dest.w * 4, true);
    SDL_ConvertPixels(dest.w, dest.h, SDL_PIXELFORMAT_ARGB8888, convertRows.data(), dest.w * 4, format,
                      at, surface->pitch);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (whole) {
    SDL_UpdateWindowSurface(window);
    return;
  }
  bands.clear();
  for (int y = 0; y < dest.h; ++y) {
    if (!all && !rowDirty[y]) continue;
    const Span span = all ? Span{0, dest.w} : rowSpan[y];
    const SDL_Rect row{dest.x + span.x0, dest.y + y, span.x1 - span.x0, 1};
    SDL_Rect* last = bands.empty() ? nullptr : &bands.back();
    if (last && last->y + last->h == row.y && last->x == row.x && last->w == row.w) ++last->h;
    else bands.push_back(row);
  }
  if (!bands.empty()) SDL_UpdateWindowSurfaceRects(window, bands.data(), static_cast<int>(bands.size()));
}

#endif

// What is on the window now, for the next present to compare against.
void RememberShown(bool all, int w, int h, bool cursor) {
  if (all) {
    std::memcpy(shownVideo, VideoMemory(), kVideoBytes);
  } else {
    for (int y = 0; y < h; ++y)
      if (sourceDirty[y]) std::memcpy(shownVideo + y * w, VideoMemory() + y * w, w);
  }
  shownGeneration = VideoGeneration();
  shownMode = BiosVideoMode();
  shownCursor = cursor;
  shownPicker = PadPickerGeneration();
  redrawNeeded = false;
  lastPresentUs = NowUs();
}

#ifdef __EMSCRIPTEN__
// The page scales the picture: it gets the screen at its own size, only
// the band of rows that changed, and the browser stretches it over the
// picture's place. A desynchronized canvas goes to the display without a
// frame of the page's own compositor: in a mission that halves the page's
// CPU time.
EM_JS(void, ShowPicture, (const void* pixels, int w, int h, int y, int rows,
                          double left, double top, double width, double height), {
  const picture = Module.torvanePicture;
  if (!picture) return;
  if (picture.width !== w || picture.height !== h) {
    picture.width = w;
    picture.height = h;
    Module.torvanePicture2d = null;
  }
  const place = left + ',' + top + ',' + width + ',' + height;
  if (Module.torvanePicturePlace !== place) {
    Module.torvanePicturePlace = place;
    const style = picture.style;
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
  }
  if (!Module.torvanePicture2d) Module.torvanePicture2d = picture.getContext('2d', {alpha: false, desynchronized: true});
  const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, w * h * 4), w, h);
  Module.torvanePicture2d.putImageData(image, 0, 0, 0, y, w, rows);
});

void Present() {
  const bool cursor = CursorPhase();
  int w = 0, h = 0;
  RenderScreenSize(&w, &h);
  if (dest.w < 1 || dest.h < 1) return;
  const bool board = PadPickerOpen();
  const bool all = redrawNeeded || BiosVideoMode() != 0x13 || shownMode != 0x13 ||
                   VideoGeneration() != shownGeneration || board || PadPickerGeneration() != shownPicker ||
                   w != mappedW || h != mappedH;
  mappedW = w;
  mappedH = h;
  sourcePixels.resize(static_cast<size_t>(w) * h);
  sourceDirty.assign(h, all ? 1 : 0);
  int first = 0, last = h - 1;
  if (all) {
    RenderScreenArgb(sourcePixels.data(), w, cursor);
    if (board) PadDrawPicker(sourcePixels.data(), w, h);
  } else {
    first = h;
    last = -1;
    for (int y = 0; y < h; ++y) {
      if (std::memcmp(VideoMemory() + y * w, shownVideo + y * w, w) == 0) continue;
      sourceDirty[y] = 1;
      first = std::min(first, y);
      last = y;
    }
    for (int y = first; y <= last; ++y) {
      if (!sourceDirty[y] || (y > first && sourceDirty[y - 1])) continue;
      int end = y + 1;
      while (end <= last && sourceDirty[end]) ++end;
      RenderScreenArgbRows(sourcePixels.data(), w, cursor, y, end);
    }
  }
  if (last >= first) {
    // The canvas's bytes are red, green, blue, alpha; the rows between
    // that did not change were turned so already.
    for (int y = first; y <= last; ++y) {
      if (!sourceDirty[y]) continue;
      for (uint32_t* p = &sourcePixels[static_cast<size_t>(y) * w], *e = p + w; p < e; ++p)
        *p = (*p & 0xFF00FF00u) | ((*p >> 16) & 0xFFu) | ((*p & 0xFFu) << 16) | 0xFF000000u;
    }
    const WindowGeometry g = Geometry();
    const double ux = static_cast<double>(g.winW) / g.outW, uy = static_cast<double>(g.winH) / g.outH;
    ShowPicture(sourcePixels.data(), w, h, first, last - first + 1, dest.x * ux, dest.y * uy, dest.w * ux,
                dest.h * uy);
  }
  RememberShown(all, w, h, cursor);
}
#else
void Present() {
  const bool cursor = CursorPhase();
  int w = 0, h = 0;
  RenderScreenSize(&w, &h);
  if (dest.w < 1 || dest.h < 1) return;
  // Mode 13h with the same DAC as last shown: only the source rows that
  // differ from what is on the window need scaling again.
  bool all = !onSurface || redrawNeeded || BiosVideoMode() != 0x13 || shownMode != 0x13 ||
             VideoGeneration() != shownGeneration;
  // The letter board lies over the picture: every row under it is new.
  const bool board = PadPickerOpen();
  all = all || board || PadPickerGeneration() != shownPicker;
  if (w != mappedW || h != mappedH || dest.w != mappedDestW || dest.h != mappedDestH) {
    all = true;
    BuildAxis(w, dest.w, &columns);
    BuildAxis(h, dest.h, &rows);
    columnRuns.valid = false;
    mappedW = w;
    mappedH = h;
    mappedDestW = dest.w;
    mappedDestH = dest.h;
  }
  sourcePixels.resize(static_cast<size_t>(w) * h);
  wideRows.resize(static_cast<size_t>(h) * dest.w);
  sourceDirty.assign(h, 1);
  sourceSpan.assign(h, Span{0, dest.w});
  if (all) RenderScreenArgb(sourcePixels.data(), w, cursor);
  if (board) PadDrawPicker(sourcePixels.data(), w, h);
  if (!all) {
    for (int y = 0; y < h; ++y) {
      sourceDirty[y] = std::memcmp(VideoMemory() + y * w, shownVideo + y * w, w) != 0;
      if (!sourceDirty[y]) continue;
      // The changed columns, widened: a moving thing is a few pixels wide.
      const uint8_t* now = VideoMemory() + y * w;
      const uint8_t* was = shownVideo + y * w;
      int s0 = 0, s1 = w;
      while (now[s0] == was[s0]) ++s0;
      while (now[s1 - 1] == was[s1 - 1]) --s1;
      OutputSpan(columns, dest.w, s0, s1, &sourceSpan[y].x0, &sourceSpan[y].x1);
    }
    rowDirty.resize(dest.h);
    rowSpan.resize(dest.h);
    for (int y = 0; y < dest.h; ++y) {
      const int a = rows.first[y], b = rows.second[y];
      rowDirty[y] = sourceDirty[a] || sourceDirty[b];
      if (!rowDirty[y]) continue;
      Span& span = rowSpan[y];
      span = sourceDirty[a] ? sourceSpan[a] : sourceSpan[b];
      if (sourceDirty[a] && sourceDirty[b] && rows.weight[y]) {
        span.x0 = std::min(span.x0, sourceSpan[b].x0);
        span.x1 = std::max(span.x1, sourceSpan[b].x1);
      }
    }
  }
  if (!columnRuns.valid || columnRuns.width != dest.w) BuildColumnRuns(columns, dest.w, &columnRuns);
  for (int y = 0; y < h; ++y) {
    if (!sourceDirty[y]) continue;
    // Through the DAC only the rows that changed, in bands.
    if (!all && (y == 0 || !sourceDirty[y - 1])) {
      int end = y + 1;
      while (end < h && sourceDirty[end]) ++end;
      RenderScreenArgbRows(sourcePixels.data(), w, cursor, y, end);
    }
    const uint32_t* in = &sourcePixels[static_cast<size_t>(y) * w];
    uint32_t* out = &wideRows[static_cast<size_t>(y) * dest.w];
    const Span& span = sourceSpan[y];
    if (span.x1 - span.x0 == dest.w) WidenRow(in, columns, columnRuns, out);
    else WidenSpan(in, columns, span.x0, span.x1, out);
  }
  if (onSurface) {
    PresentOnSurface(all);
  } else {
    EnsureTexture();
    if (!screenTexture) return;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(screenTexture, nullptr, &pixels, &pitch) == 0) {
      ScaleRows(static_cast<uint8_t*>(pixels), pitch, true);
      SDL_UnlockTexture(screenTexture);
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, screenTexture, nullptr, &dest);
    SDL_RenderPresent(renderer);
  }

  RememberShown(all, w, h, cursor);
}
#endif

// Shows the screen when it changed and a display refresh has passed since
// the last time; true when something is still waiting to be shown.
bool PresentIfDue() {
  if (!ScreenChanged()) return false;
  if (NowUs() - lastPresentUs < refreshUs) return true;
  Present();
  return false;
}

// The game polls several times between two sleeps, a few microseconds
// apart, and comparing the 64 KB screen costs more than the rest of a
// poll: between sleeps it is compared at most every millisecond, and
// always before a sleep (which needs to know whether to wake for the
// refresh). A picture found waiting is shown at the first poll after its
// refresh, as before.
uint64_t lastLookUs = 0;
bool pictureWaiting = false;
constexpr uint64_t kLookEveryUs = 1000;

bool LookIsDue(uint64_t now) {
  if (now - lastPresentUs < refreshUs) return false;
  return pictureWaiting || now - lastLookUs >= kLookEveryUs;
}

bool Look() {
  lastLookUs = NowUs();
  pictureWaiting = PresentIfDue();
  return pictureWaiting;
}

void HostMoved(int wx, int wy) {
  if (wx == warpedX && wy == warpedY) return;  // our own warp coming back
  warpedX = warpedY = -1;
  int vx, vy;
  HostToVirtual(Geometry(), wx, wy, &vx, &vy);
  MouseHostMove(vx, vy);
}

struct KeyMap {
  SDL_Keycode sym;
  uint8_t ascii, scan;
};

const KeyMap kSpecialKeys[] = {
    {SDLK_ESCAPE, 27, 0x01},  {SDLK_RETURN, 13, 0x1C},  {SDLK_KP_ENTER, 13, 0x1C},
    {SDLK_BACKSPACE, 8, 0x0E}, {SDLK_TAB, 9, 0x0F},      {SDLK_UP, 0, 0x48},
    {SDLK_DOWN, 0, 0x50},     {SDLK_LEFT, 0, 0x4B},     {SDLK_RIGHT, 0, 0x4D},
    {SDLK_HOME, 0, 0x47},     {SDLK_END, 0, 0x4F},      {SDLK_PAGEUP, 0, 0x49},
    {SDLK_PAGEDOWN, 0, 0x51}, {SDLK_INSERT, 0, 0x52},   {SDLK_DELETE, 0, 0x53},
    {SDLK_F11, 0, 0x85},      {SDLK_F12, 0, 0x86},
};

bool AltHeld(Uint16 mod) { return (mod & KMOD_ALT) && !(mod & KMOD_MODE); }
bool CtrlHeld(Uint16 mod) { return (mod & KMOD_CTRL) && !(mod & KMOD_MODE); }

// Full screen by our own hand: a borderless window over the whole display.
bool coveringDisplay = false;
SDL_Rect windowedPlace{0, 0, 320, 240};
// The size the player last gave the window out of full screen, which is
// what a next start opens with.
int windowedW = 960, windowedH = 720;

bool InFullscreen() {
  return coveringDisplay || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
}

void NoteWindowedSize() {
  if (!window || InFullscreen()) return;
  SDL_GetWindowSize(window, &windowedW, &windowedH);
}

void SetFullscreen(bool on) {
  if (on) {
    if (ManagerDoesFullscreen(window)) {
      SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
      SDL_Rect bounds;
      if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &bounds) == 0) {
        SDL_GetWindowPosition(window, &windowedPlace.x, &windowedPlace.y);
        SDL_GetWindowSize(window, &windowedPlace.w, &windowedPlace.h);
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowPosition(window, bounds.x, bounds.y);
        SDL_SetWindowSize(window, bounds.w, bounds.h);
        coveringDisplay = true;
      }
    }
  } else if (coveringDisplay) {
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowSize(window, windowedPlace.w, windowedPlace.h);
    SDL_SetWindowPosition(window, windowedPlace.x, windowedPlace.y);
    coveringDisplay = false;
  } else {
    SDL_SetWindowFullscreen(window, 0);
  }
  UpdateLayout();
  redrawNeeded = true;
}

#ifdef __EMSCRIPTEN__
// In a browser the page does it: full screen is granted only inside the
// key's own handler, which the game's poll is not.
void ToggleFullscreen() {}
#else
void ToggleFullscreen() { SetFullscreen(!InFullscreen()); }
#endif

void KeyDown(const SDL_KeyboardEvent& e) {
  const SDL_Keycode sym = e.keysym.sym;
  const Uint16 mod = e.keysym.mod;
  if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && AltHeld(mod)) {
    if (!e.repeat) ToggleFullscreen();
    return;
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F10) {
    const int n = static_cast<int>(sym - SDLK_F1);
    // F-keys with Shift, Ctrl and Alt have scan codes of their own.
    const int base = AltHeld(mod) ? 0x68 : CtrlHeld(mod) ? 0x5E : (mod & KMOD_SHIFT) ? 0x54 : 0x3B;
    KeyboardPush(0, static_cast<uint8_t>(base + n));
    return;
  }
  for (const KeyMap& k : kSpecialKeys) {
    if (k.sym == sym) {
      if (sym == SDLK_TAB && (mod & KMOD_SHIFT)) KeyboardPush(0, 0x0F);
      else KeyboardPush(k.ascii, k.scan);
      return;
    }
  }
  const bool letter = sym >= SDLK_a && sym <= SDLK_z;
  const bool digit = sym >= SDLK_0 && sym <= SDLK_9;
  if (AltHeld(mod) && (letter || digit)) {
    const char c = static_cast<char>(sym);
    const uint8_t scan = letter ? ScanCodeOfChar(c) : c == '0' ? 0x81 : static_cast<uint8_t>(0x78 + (c - '1'));
    KeyboardPush(0, scan);
  } else if (CtrlHeld(mod) && letter) {
    KeyboardPush(static_cast<uint8_t>(sym - SDLK_a + 1), ScanCodeOfChar(static_cast<char>(sym)));
  }
  // Everything else arrives as text, with the layout's own Shift.
}

void TextInput(const SDL_TextInputEvent& e) {
  const Uint16 mod = static_cast<Uint16>(SDL_GetModState());
  if (AltHeld(mod) || CtrlHeld(mod)) return;  // the key went in as Alt/Ctrl
  for (const char* p = e.text; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c >= 32 && c < 127) KeyboardPush(c, ScanCodeOfChar(static_cast<char>(c)));
  }
}

int ButtonMask(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
  }
}

// Reading the X connection costs a handful of system calls even when it is
// empty, and the game polls far more often than anything can arrive: it is
// read once after each sleep (a wake by an event has read it already) and
// otherwise at most every 2 ms; in between only SDL's own queue is taken.
uint64_t lastPumpUs = 0;
bool sleptSincePump = true;
constexpr uint64_t kPumpEveryUs = 2000;

void PumpIfDue() {
  const uint64_t now = NowUs();
  if (!sleptSincePump && now - lastPumpUs < kPumpEveryUs) return;
  SDL_PumpEvents();
  lastPumpUs = now;
  sleptSincePump = false;
}

// Sleeps until the time given or the next host event, whichever is first;
// the event stays queued for the next poll. SDL counts whole milliseconds:
// exact wakes a little early, the rest wake a little late.
void SleepUntil(uint64_t untilUs, bool exact) {
  const uint64_t now = NowUs();
  if (untilUs <= now) return;
  const uint64_t nap = untilUs - now;
  if (nap < 1000) {
    Sleep(nap);
    sleptSincePump = true;
    return;
  }
#ifdef __EMSCRIPTEN__
  NapUntilInput(static_cast<int>(exact ? nap / 1000 : (nap + 999) / 1000));
  // The browser queued its keys and clicks meanwhile, but gamepads are
  // only read by SDL's pump: the next look pumps.
  sleptSincePump = true;
#else
  const int ms = static_cast<int>(exact ? nap / 1000 : (nap + 999) / 1000);
  // With no pad plugged in only the X connection can bring news: waiting on
  // it alone costs a third of the system calls of SDL's wait, which reads
  // the connection twice over before it sleeps. Something on it is read at
  // once; after a wake by the clock, at the next poll.
  if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
  if (SDL_NumJoysticks() == 0) {
    const int woke = WaitForX(window, ms);
    if (woke == 0) {
      sleptSincePump = true;
      return;
    }
    if (woke > 0) {
      SDL_PumpEvents();
      lastPumpUs = NowUs();
      sleptSincePump = false;
      return;
    }
  }
  SDL_WaitEventTimeout(nullptr, ms);
  lastPumpUs = NowUs();
  sleptSincePump = false;
#endif
}

std::function<void(uint64_t)> ticker;

// What a pad did, as the watch on the devices counts it.
void PadDid(const PadNews& news) {
  if (news.mouse) Changed(mouseWatch);
  if (news.keys) Changed(keyWatch);
}

// Takes every waiting host event; true when there was any.
bool ProcessEvents(bool forGame) {
  if (forGame && ticker) ticker(NowUs() / 1000);
  SDL_Event e;
  bool any = false;
  PumpIfDue();
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    any = true;
    switch (e.type) {
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
      case SDL_CONTROLLERAXISMOTION:
        // Away from the game (the last screen held for reading) a pad
        // still comes and goes, but presses nothing.
        if (forGame || e.type == SDL_CONTROLLERDEVICEADDED || e.type == SDL_CONTROLLERDEVICEREMOVED)
          PadDid(PadEvent(e, NowUs()));
        break;
      case SDL_QUIT:
        if (forGame) MachineRequestClose();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          UpdateLayout();
          NoteWindowedSize();
        }
        if (e.window.event == SDL_WINDOWEVENT_MOVED) RefreshRate();
        redrawNeeded = true;
        break;
      case SDL_KEYDOWN:
        Changed(keyWatch);
        if (forGame) KeyDown(e.key);
        break;
      case SDL_TEXTINPUT:
        Changed(keyWatch);
        if (forGame) TextInput(e.text);
        break;
      case SDL_MOUSEMOTION:
        Changed(mouseWatch);
        if (forGame) HostMoved(e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        Changed(mouseWatch);
        if (forGame) {
          HostMoved(e.button.x, e.button.y);
          MouseHostButton(ButtonMask(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
        }
        break;
      default:
        break;
    }
  }
  return any;
}

#ifndef __EMSCRIPTEN__
// Whether OpenGL here runs on a graphics card: asked of a hidden window of
// its own, so that the game's window never becomes an OpenGL one when the
// answer is no.
bool OpenGlOnGpuHere() {
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!probe) return false;
  bool gpu = false;
  if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01) : nullptr;  // GL_RENDERER
    if (name) {
      const std::string n(reinterpret_cast<const char*>(name));
      gpu = true;
      for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (n.find(soft) != std::string::npos) gpu = false;
    }
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(probe);
  return gpu;
}
#endif

// The drivers that draw nowhere count as a window only when asked for by
// name (SDL_VIDEODRIVER may list several, separated by commas).
bool VideoDriverShows(const char* driver) {
  if (!driver) return false;
  const std::string name = driver;
  if (name != "offscreen" && name != "dummy") return true;
  const char* wanted = std::getenv("SDL_VIDEODRIVER");
  std::string list = wanted ? wanted : "";
  size_t start = 0;
  while (start <= list.size()) {
    size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    if (strcasecmp(list.substr(start, comma - start).c_str(), driver) == 0) return true;
    start = comma + 1;
  }
  return false;
}

#ifndef __EMSCRIPTEN__
// The question is asked in a child process: a software rasteriser, once
// loaded, keeps its threads and tens of megabytes for the life of the
// process, only to be told it is not wanted. Asked before our own video
// starts, while the process is still single-threaded.
bool OpenGlOnGpu() {
  int fds[2];
  if (pipe(fds) != 0) return OpenGlOnGpuHere();
  const pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return OpenGlOnGpuHere();
  }
  if (child == 0) {
    close(fds[0]);
    char answer = 's';
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && OpenGlOnGpuHere()) answer = 'g';
    if (write(fds[1], &answer, 1) != 1) _exit(1);
    _exit(0);
  }
  close(fds[1]);
  char answer = 0;
  pollfd wait{fds[0], POLLIN, 0};
  // A driver that hangs must not hold up the game: no answer is software.
  if (poll(&wait, 1, 10000) == 1 && read(fds[0], &answer, 1) != 1) answer = 0;
  close(fds[0]);
  if (answer == 0) kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return answer == 'g';
}
#else
// One canvas: a probe would take it for OpenGL, and the surface is the
// page's cheapest way in anyway.
bool OpenGlOnGpu() { return false; }
#endif

}  // namespace

bool WindowStart(const WindowOptions& options, std::string* error) {
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  const bool gpu = options.renderer == WindowRenderer::Auto && OpenGlOnGpu();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = SDL_GetError();
    return false;
  }
  // Without a display SDL falls back on a driver that shows nothing, and
  // the game would play unseen until killed.
  if (!VideoDriverShows(SDL_GetCurrentVideoDriver())) {
    *error = "no display";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  const int scale = options.scale > 0 ? options.scale : 3;
  scaling = options.scaling;
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  int startW = 0, startH = 0, leastW = 0, leastH = 0;
  StartingWindow(scaling, scale, &startW, &startH);
  MinimumWindow(scaling, &leastW, &leastH);
  // A size kept from before, but never below the mode's one whole picture.
  const bool sized = options.width >= 320 && options.height >= 200;
  windowedW = sized ? std::max(options.width, leastW) : startW;
  windowedH = sized ? std::max(options.height, leastH) : startH;
  window = SDL_CreateWindow("Torvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            windowedW, windowedH, flags);
  if (!window) {
    *error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_SetWindowMinimumSize(window, leastW, leastH);
  windowLost = false;
  WatchForWindowLoss(&windowLost);
  onSurface = options.renderer == WindowRenderer::Software ||
              (options.renderer == WindowRenderer::Auto && !gpu);
  if (!onSurface) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    // No renderer at all: the surface still shows the picture.
    onSurface = !renderer;
  }
  // Left to itself SDL backs the surface with an OpenGL texture, the very
  // cost the surface is there to avoid.
  if (onSurface) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (onSurface && !SDL_GetWindowSurface(window)) {
    *error = SDL_GetError();
    SDL_DestroyWindow(window);
    window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  if (options.fullscreen) SetFullscreen(true);
  PadStart(options.pad);
  // The game draws its own pointer; the host's would only get in the way.
  SDL_ShowCursor(SDL_DISABLE);
  startTime = Clock::now();
  active = true;
  redrawNeeded = true;
  lastPresentUs = 0;
  UpdateLayout();
  RefreshRate();
  int mx = 0, my = 0;
  if (SDL_GetMouseFocus() == window) {
    SDL_GetMouseState(&mx, &my);
    HostMoved(mx, my);
  }
  Present();
  return true;
}


uint64_t WindowNowMs() { return NowUs() / 1000; }

// True when a device the game is watching has changed since it last read
// it: its next read is on the way, so this poll must not sleep.
bool UnseenChange(const Watch& w, uint64_t now) {
  return w.changes != w.seen && now - w.lastReadUs < kWatchedUs && now - w.changedUs < kOnItsWayUs;
}

void WindowPoll(PollFor who) {
  // Gone for good: leave the way a closed window does.
  if (windowLost) MachineRequestClose();
  bool any = ProcessEvents(true);
  // The stick glides by the time that passed, up to the moment of the read.
  const PadNews glided = PadStep(NowUs(), who == PollFor::Mouse);
  PadDid(glided);
  any = any || glided.mouse || glided.keys;
  const bool looked = LookIsDue(NowUs());
  bool waiting = looked && Look();
  const uint64_t now = NowUs();
  // The caller reads its device right after this returns.
  Watch* reader = who == PollFor::Mouse ? &mouseWatch : who == PollFor::Keyboard ? &keyWatch : nullptr;
  bool fresh = any;
  if (reader) {
    fresh |= reader->changes != reader->seen;
    reader->seen = reader->changes;
    reader->lastReadUs = now;
  } else {
    fresh |= ClockElapsedTicks(now / 1000) != ClockElapsedTicksRead();
    clockLastReadUs = now;
  }
  if (fresh || UnseenChange(mouseWatch, now) || UnseenChange(keyWatch, now)) return;
  const bool clockWatched = now - clockLastReadUs < kWatchedUs;
  if (clockWatched && ClockElapsedTicks(now / 1000) != ClockElapsedTicksRead()) return;
  // Nothing new: sleep to the next tick (a little past it, so that the
  // wake finds it), or to the refresh that shows a waiting picture.
  if (!looked) waiting = Look();
  uint64_t until = ClockMsOfNextTick(now / 1000) * 1000 + 200;
  if (waiting) until = std::min(until, lastPresentUs + refreshUs);
  if (const uint64_t pad = PadNextStepUs(now)) until = std::min(until, pad);
  // Any host event ends the sleep at once.
  SleepUntil(until, false);
  // Nothing drew while we slept.
  lastLookUs = NowUs();
}

void WindowWait(uint32_t milliseconds) {
  const uint64_t end = NowUs() + static_cast<uint64_t>(milliseconds) * 1000;
  // A change made just before the wait (a fade step) is shown before the
  // wait ends, even when that takes a little longer than asked.
  const uint64_t latest = end + 2 * refreshUs;
  for (;;) {
    ProcessEvents(true);
    PadDid(PadStep(NowUs(), false));
    const bool waiting = PresentIfDue();
    const uint64_t now = NowUs();
    if (now >= end && (!waiting || now >= latest)) break;
    uint64_t until = now < end ? end : lastPresentUs + refreshUs;
    if (waiting) until = std::min(until, lastPresentUs + refreshUs);
    if (until > now) {
      SleepUntil(until, true);
    } else {
      Sleep(200);
      sleptSincePump = true;
    }
  }
}

void WindowPump() {
  if (windowLost) MachineRequestClose();
  ProcessEvents(true);
  PresentIfDue();
}

void WindowWarpMouse(int x640, int y200) {
  if (!active || SDL_GetMouseFocus() != window) return;
  VirtualToHost(Geometry(), x640, y200, &warpedX, &warpedY);
  SDL_WarpMouseInWindow(window, warpedX, warpedY);
}

void WindowSetTicker(std::function<void(uint64_t nowMs)> onTick) { ticker = std::move(onTick); }

void WindowShowError(const std::string& message) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Torvane", message.c_str(), nullptr);
}

void WindowPlacement(bool* fullscreen, int* width, int* height) {
  *fullscreen = active && window && InFullscreen();
  *width = windowedW;
  *height = windowedH;
}

void WindowShutdown(bool holdForReading) {
  if (!active) return;
  if (holdForReading && !windowLost) {
    SDL_SetWindowTitle(window, "Torvane - press a key or click to close");
    ProcessEvents(false);
    const uint64_t armed = NowUs() + 300000;  // keys already on their way don't count
    bool done = false;
    while (!done) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) done = true;
        // A player with only a pad closes it with any of its buttons.
        if ((e.type == SDL_KEYDOWN || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_CONTROLLERBUTTONDOWN) &&
            NowUs() > armed)
          done = true;
        if (e.type == SDL_WINDOWEVENT) {
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateLayout();
          redrawNeeded = true;
        }
      }
      PresentIfDue();
      Sleep(10000);
    }
  }
  PadStop();
  if (screenTexture) SDL_DestroyTexture(screenTexture);
  screenTexture = nullptr;
  shownSurface = nullptr;
  mappedW = mappedH = 0;
  if (renderer) SDL_DestroyRenderer(renderer);
  coveringDisplay = false;
  SDL_DestroyWindow(window);
  renderer = nullptr;
  onSurface = false;
  window = nullptr;
  active = false;
  // SDL's goodbye to a window that is no longer there would reach X's
  // default error handler, which ends the program there and then; the
  // program is about to end anyway, so leave the connection as it is.
  if (windowLost) return;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
