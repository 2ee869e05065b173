// Inside the machine: the devices' side that the back ends and the start-up
// code share. Nothing above src/platform/ includes this.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// ---- Devices, reset at every start ------------------------------------
void VideoReset();
void KeyboardReset();
void MouseDriverReset();
void ClockReset(uint32_t startTicks);
uint32_t ClockStartTicks();
// Ticks since the machine started at a time (ms), the count the game last
// read, and the first millisecond at which the count moves on from now.
uint64_t ClockElapsedTicks(uint64_t ms);
uint64_t ClockElapsedTicksRead();
uint64_t ClockMsOfNextTick(uint64_t ms);
void HeapReset(uint32_t capacity);
void FilesAbandonPending();  // removes the temporary files of open rewrites
// The file a name stands for once every link is followed (dosfile.cpp);
// false for a loop of links.
bool FileFollowLinks(const std::string& name, std::string* target);
// True for a regular file the player may both read and write.
bool FileMayReplace(const std::string& path);

constexpr uint32_t kDefaultHeapBytes = 600 * 1024;
constexpr uint32_t kTicksPerDay = 0x1800B0;

// Input from a back end. KeyboardPush drops the key when the buffer is
// full, as the BIOS does (it beeps).
bool KeyboardPush(uint8_t ascii, uint8_t scan);
void MouseHostMove(int x640, int y200);
void MouseHostButton(int buttonMask, bool down);
// Where the pointer is, inside the limits the game set, and those limits
// (driver units), for a hand that moves it by steps rather than to a place.
void MouseHostPosition(int* x640, int* y200);
void MouseHostLimits(int* minX, int* maxX, int* minY, int* maxY);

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
// Through OutputWriteWhole: refused targets are never opened.
bool WritePngRgb(const std::string& path, const uint8_t* rgb, int width,
                 int height, std::string* why = nullptr);
// A 256-colour picture as a PNG of its own colours (8-bit RGB palette).
bool EncodePngIndexed(const uint8_t* pixels, int width, int height, const uint8_t* paletteRgb,
                      std::vector<uint8_t>* file);
// SCREEN.VGA just written: the same picture as a new PNG in screenshots/
// of the player's folder; its path, or "" when it could not be kept.
bool IsScreenshotName(const std::string& name);
std::string KeepScreenshotPng(const std::string& vgaPath);
// Removes what killed runs left in screenshots/ while writing a PNG.
void RemoveStaleScreenshotTemps();
