// Inside the machine: what its devices, its two back ends and the start-up
// code share. Nothing above src/platform/ includes this.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// ---- Back end (headless.cpp or window.cpp, chosen at start) -------------

// Every poll of the keyboard, the mouse or the clock comes through here:
// headless it moves the virtual clock by 1 ms and feeds the script; in the
// window it takes the host's events and shows the screen when due, and a
// poll that finds nothing new for what the game is watching sleeps until
// the next clock tick, the next host event or the next display refresh.
enum class PollFor : uint8_t { Clock, Keyboard, Mouse };
void BackendPoll(PollFor who);
// DosDelay.
void BackendWait(uint32_t milliseconds);
// Milliseconds since the machine started (virtual headless).
uint64_t BackendNowMs();
// The game moved the pointer (mouse function 4); the window warps the
// host's pointer to match.
void BackendMouseWarped(int x640, int y200);
// Program end: finish the window (headless: nothing).
void BackendShutdown();

// Window back end (window.cpp).
enum class WindowRenderer : uint8_t { Auto, Gpu, Software };
struct WindowOptions {
  bool fullscreen = false;
  WindowRenderer renderer = WindowRenderer::Auto;
  int scale = 3;  // initial window size in multiples of 320 x 240
};
bool WindowStart(const WindowOptions& options, std::string* error);
bool WindowActive();
uint64_t WindowNowMs();
void WindowPoll(PollFor who);
void WindowWait(uint32_t milliseconds);
void WindowWarpMouse(int x640, int y200);
void WindowShutdown(bool holdForReading);

// Headless back end (headless.cpp).
bool HeadlessActive();
void HeadlessPoll();
void HeadlessWait(uint32_t milliseconds);
void HeadlessStop();
void HeadlessSetTimeLimit(uint64_t virtualMs);

// ---- Devices, reset at every start ------------------------------------
void VideoReset();
void KeyboardReset();
void MouseDriverReset();
void ClockReset(uint32_t startTicks);
// Ticks since the machine started at a time (ms), the count the game last
// read, and the first millisecond at which the count moves on from now.
uint64_t ClockElapsedTicks(uint64_t ms);
uint64_t ClockElapsedTicksRead();
uint64_t ClockMsOfNextTick(uint64_t ms);
void HeapReset(uint32_t capacity);
void FilesAbandonPending();  // removes the temporary files of open rewrites
// All of the above, the close handler back to its default.
void MachineResetDevices(uint32_t heapBytes);
// Headless with the given script (closeAtEnd: its end closes the program).
bool HeadlessBegin(const std::string& script, bool closeAtEnd, std::string* error);

constexpr uint32_t kDefaultHeapBytes = 600 * 1024;
constexpr uint32_t kTicksPerDay = 0x1800B0;

// Input from a back end. KeyboardPush drops the key when the buffer is
// full, as the BIOS does (it beeps).
bool KeyboardPush(uint8_t ascii, uint8_t scan);
void MouseHostMove(int x640, int y200);
void MouseHostButton(int buttonMask, bool down);

// The scan code of a typed character on a US keyboard (0 when none).
uint8_t ScanCodeOfChar(char c);

// ---- Screen contents for the back ends ------------------------------
// A counter that moves whenever the DAC, the mode or the text screen
// changes (video memory is compared by the back end itself).
uint32_t VideoGeneration();
int TextCursorCol();
int TextCursorRow();
// True when something is written on the text screen (worth reading).
bool TextScreenHasContent();
// A character cell is 8 x 16, as on a VGA text screen.
constexpr int kTextGlyphRows = 16;
const uint8_t* TextGlyph(uint8_t code);  // kTextGlyphRows rows, bit 7 the left column
// The 16 text colours as 0xRRGGBB.
uint32_t TextColourRgb(int index);
// The screen as RGB: 320 x 200 in mode 13h, 640 x 400 (8 x 16 cells) in
// text mode, both meant to fill the same 4:3 picture; with cursorOn the
// text cursor is drawn.
void RenderScreenRgb(std::vector<uint8_t>* rgb, int* width, int* height,
                     bool cursorOn);
// The same into 0xAARRGGBB words of the given pitch (in words), for the
// window's texture; the buffer must hold the size RenderScreenSize gives.
void RenderScreenArgb(uint32_t* pixels, int pitchWords, bool cursorOn);
// Only rows [firstRow, endRow) of mode 13h (the text screen: all of it).
void RenderScreenArgbRows(uint32_t* pixels, int pitchWords, bool cursorOn, int firstRow, int endRow);
void RenderScreenSize(int* width, int* height);

// Puts the terminal back to its own colours (at exit).
void TextRestoreTerminal();

// ---- PNG ------------------------------------------------------------
bool WritePngRgb(const std::string& path, const uint8_t* rgb, int width,
                 int height);

// ---- Close handling ---------------------------------------------------
// The window was closed or the script ran out: calls the game's handler
// (once) from inside the poll.
void MachineRequestClose();
bool MachineCloseRequested();

// Text from outside (a script line, a file name, an option) as an error
// message may show it: at most shown bytes, and control characters (a
// terminal's escape sequences) and bytes outside printable ASCII as \xNN.
std::string Quoted(const std::string& line, size_t shown = 60);
