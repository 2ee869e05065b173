// VGA video memory, the DAC and the BIOS mode switch, and the 80 x 25 text
// screen of mode 3, which is also mirrored to standard output.
#include "platform/dos/video.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dos/devices.h"
#include "platform/dos/memory.h"

namespace {

// Keeps an emulated VGA in static state: a pixel buffer, the DAC's 256 entries and a grid of
// character and attribute words. Port, mode and text calls change that state, and the renderers
// read it back through one template, RenderScreen, which passes colours to a functor that stores
// them in the wanted format. Text goes to the grid and to standard output in the same call. The
// generation counter rises when the DAC, the mode or the text changes; pixels stored straight
// through VideoMemory do not raise it.
constexpr int kCols = 80;
constexpr int kRows = 25;

uint8_t videoMemory[kVideoBytes];
uint8_t dac[768];
uint8_t writeIndex = 0, writeComponent = 0;
uint8_t readIndex = 0, readComponent = 0;
uint8_t retraceToggle = 0;
uint8_t mode = 3;
uint32_t generation = 0;

uint16_t cells[kCols * kRows];
int cursorCol = 0, cursorRow = 0;
uint8_t attribute = 0x07;
bool textWritten = false;

// Standard output: colours only for a terminal; the last colour sent, so
// that escapes go out only when it changes.
bool stdoutIsTerminal = false;
// The attribute last sent to the terminal, or -1 when none is in force, which makes the next
// printed character send its colour.
int stdoutAttribute = -1;
bool registered = false;

constexpr uint32_t kTextRgb[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
    0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
    0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The text colours in the DAC's first 16 entries and a grey ramp after
// them, as the BIOS leaves them after a mode switch.
void LoadBiosPalette() {
  std::memset(dac, 0, sizeof dac);
  for (int i = 0; i < 16; ++i) {
    dac[i * 3 + 0] = static_cast<uint8_t>((kTextRgb[i] >> 16 & 0xFF) >> 2);
    dac[i * 3 + 1] = static_cast<uint8_t>((kTextRgb[i] >> 8 & 0xFF) >> 2);
    dac[i * 3 + 2] = static_cast<uint8_t>((kTextRgb[i] & 0xFF) >> 2);
  }
  for (int i = 0; i < 16; ++i) {
    const uint8_t v = static_cast<uint8_t>(i * 63 / 15);
    dac[(16 + i) * 3 + 0] = dac[(16 + i) * 3 + 1] = dac[(16 + i) * 3 + 2] = v;
  }
}

// Blanks with light grey on black whatever the current attribute is; TextClear repaints the cells
// afterwards for that reason.
void ClearText() {
  for (auto& c : cells) c = static_cast<uint16_t>(0x0700 | ' ');
  cursorCol = cursorRow = 0;
  textWritten = false;
  ++generation;
}

void ScrollUp() {
  // Source and destination overlap, hence memmove. Rows 1 to 24 move up one, and the freed bottom
  // row takes the current attribute, not that of the row above.
  std::memmove(cells, cells + kCols, sizeof(uint16_t) * kCols * (kRows - 1));
  for (int c = 0; c < kCols; ++c) {
    cells[(kRows - 1) * kCols + c] = static_cast<uint16_t>((attribute << 8) | ' ');
  }
}

void NewLine() {
  cursorCol = 0;
  if (++cursorRow >= kRows) {
    ScrollUp();
    cursorRow = kRows - 1;
  }
}

// CGA order is blue, green, red; ANSI counts red, green, blue.
int AnsiColour(int cga) {
  static const int kMap[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  // The mask drops the bright bit, which SendColour expresses by counting from 90 instead of 30.
  // Light red, 12, becomes 4 here and maps to 1.
  return kMap[cga & 7];
}

// Appends an escape to out. Attribute 0x1C, light red on blue, gives foreground 90 + 1 and
// background 40 + 4, so the codes are 0;91;44. The leading 0 clears what was set before.
void SendColour(std::string* out) {
  if (!stdoutIsTerminal || stdoutAttribute == attribute) return;
  stdoutAttribute = attribute;
  const int fg = attribute & 15, bg = (attribute >> 4) & 7;
  // Light grey on black is the terminal's own colours, whatever they are.
  std::string fgCode = fg == 7 ? "39" : std::to_string((fg >= 8 ? 90 : 30) + AnsiColour(fg));
  std::string bgCode = bg == 0 ? "49" : std::to_string(40 + AnsiColour(bg));
  *out += "\x1b[0;" + fgCode + ";" + bgCode + "m";
}

}  // namespace

void VideoReset() {
  std::memset(videoMemory, 0, sizeof videoMemory);
  LoadBiosPalette();
  writeIndex = writeComponent = readIndex = readComponent = 0;
  mode = 3;
  attribute = 0x07;
  ClearText();
  stdoutIsTerminal = isatty(1) == 1;
  stdoutAttribute = -1;
  // VideoReset may run repeatedly, but the buffer is registered only the first time.
  if (!registered) {
    MemRegister(videoMemory, kVideoBytes);
    registered = true;
  }
}

uint8_t* VideoMemory() { return videoMemory; }

// Entering 13h leaves the text cells and the attribute alone, and entering mode 3 leaves the
// pixels alone. An unknown mode returns before the generation count changes.
void BiosSetMode(uint8_t newMode) {
  if (newMode == 0x13) {
    std::memset(videoMemory, 0, sizeof videoMemory);
    LoadBiosPalette();
    mode = 0x13;
  } else if (newMode == 3) {
    LoadBiosPalette();
    mode = 3;
    attribute = 0x07;
    ClearText();
  } else {
    return;
  }
  ++generation;
}

uint8_t BiosVideoMode() { return mode; }

void PortOut(uint16_t port, uint8_t value) {
  switch (port) {
    case 0x3C7:
      readIndex = value;
      readComponent = 0;
      break;
    case 0x3C8:
      // Choosing an index also restarts at red, so a triple left half written cannot shift the
      // components of the next one.
      writeIndex = value;
      writeComponent = 0;
      break;
    case 0x3C9:
      // Each component takes effect at once, without waiting for the third. The 8-bit index keeps
      // the highest offset at 255 * 3 + 2 = 767, the last byte of dac.
      dac[writeIndex * 3 + writeComponent] = value & 63;
      if (++writeComponent == 3) {
        writeComponent = 0;
        ++writeIndex;  // wraps from 255 to 0 like the hardware
      }
      ++generation;
      break;
    default:
      break;
  }
}

uint8_t PortIn(uint16_t port) {
  switch (port) {
    case 0x3C8:
      return writeIndex;
    case 0x3C9: {
      const uint8_t v = dac[readIndex * 3 + readComponent];
      if (++readComponent == 3) {
        readComponent = 0;
        ++readIndex;
      }
      return v;
    }
    case 0x3DA:
      // Input status: a retrace wait must end, so the bit comes and goes.
      retraceToggle ^= 0x09;
      return retraceToggle;
    default:
      return 0xFF;
  }
}

const uint8_t* DacEntries() { return dac; }

void TextClear() {
  ClearText();
  for (auto& c : cells) c = static_cast<uint16_t>((attribute << 8) | ' ');
}

void TextSetColour(uint8_t foreground, uint8_t background) {
  attribute = static_cast<uint8_t>(((background & 7) << 4) | (foreground & 15));
}

// Builds the terminal's copy in one string and sends it after the loop, while the cells change
// character by character. A null text does nothing.
void TextWrite(const char* text) {
  if (!text) return;
  std::string out;
  for (const char* p = text; *p; ++p) {
    const uint8_t c = static_cast<uint8_t>(*p);
    switch (c) {
      case '\n':
        NewLine();
        // Reset before the line end so that a coloured background does
        // not run across the terminal.
        if (stdoutIsTerminal && stdoutAttribute != 0x07 && stdoutAttribute != -1) {
          out += "\x1b[0m";
          stdoutAttribute = -1;
        }
        out += '\n';
        break;
      case '\r':
        cursorCol = 0;
        out += '\r';
        break;
      case '\b':
        if (cursorCol > 0) --cursorCol;
        out += '\b';
        break;
      case '\a':
        break;
      default:
        // The wrap waits for the next character, so the cursor may rest at column 80. Eighty
        // characters followed by a line end thus move down one row, not two. The wrap adds no line
        // end to standard output.
        if (cursorCol >= kCols) NewLine();
        cells[cursorRow * kCols + cursorCol] = static_cast<uint16_t>((attribute << 8) | c);
        ++cursorCol;
        textWritten = true;
        SendColour(&out);
        // The cell keeps the raw byte; only the terminal's copy replaces codes outside printable
        // ASCII.
        out += (c >= 32 && c < 127) ? static_cast<char>(c) : '?';
        break;
    }
  }
  ++generation;
  if (!out.empty()) {
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
  }
}

void TextWriteLine(const char* text) {
  TextWrite(text);
  TextWrite("\n");
}

uint16_t TextCell(int col, int row) {
  if (col < 0 || col >= kCols || row < 0 || row >= kRows) return 0;
  return cells[row * kCols + col];
}

// Leaves the terminal in its own colours when the program ends.
void TextRestoreTerminal() {
  if (stdoutIsTerminal && stdoutAttribute != -1) {
    std::fputs("\x1b[0m", stdout);
    stdoutAttribute = -1;
  }
  std::fflush(stdout);
}

uint32_t VideoGeneration() { return generation; }
// Column 80, the pending wrap after a full row, is reported as 79 so that the cursor stays on the
// screen.
int TextCursorCol() { return cursorCol < kCols ? cursorCol : kCols - 1; }
int TextCursorRow() { return cursorRow; }
bool TextScreenHasContent() { return textWritten; }
uint32_t TextColourRgb(int index) { return kTextRgb[index & 15]; }

void RenderScreenSize(int* width, int* height) {
  *width = mode == 3 ? kCols * 8 : 320;
  *height = mode == 3 ? kRows * kTextGlyphRows : 200;
}

namespace {

// Rows [firstRow, endRow) in mode 13h; the text screen always whole.
template <typename Put>
void RenderScreen(bool cursorOn, Put put, int firstRow = 0, int endRow = 200) {
  if (mode != 3) {
    uint32_t rgb[256];
    for (int i = 0; i < 256; ++i) {
      // Repeating the top two bits stretches 0..63 over the full 0..255: 63 gives 252 | 3 = 255,
      // and 42 gives 168 | 2 = 170, the 0xAA that LoadBiosPalette started from.
      auto expand = [](uint8_t v) { return static_cast<uint32_t>((v << 2) | (v >> 4)); };
      rgb[i] = expand(dac[i * 3]) << 16 | expand(dac[i * 3 + 1]) << 8 | expand(dac[i * 3 + 2]);
    }
    for (int y = firstRow; y < endRow; ++y) {
      for (int x = 0; x < 320; ++x) put(x, y, rgb[videoMemory[y * 320 + x]]);
    }
    return;
  }
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      const uint16_t cell = cells[row * kCols + col];
      const uint8_t* glyph = TextGlyph(static_cast<uint8_t>(cell & 0xFF));
      const uint32_t fg = kTextRgb[(cell >> 8) & 15];
      // Three bits only, so the attribute's top bit is ignored. Text colours come from kTextRgb,
      // which means DAC writes do not alter the text screen.
      const uint32_t bg = kTextRgb[(cell >> 12) & 7];
      const bool cursorHere = cursorOn && row == TextCursorRow() && col == TextCursorCol();
      for (int y = 0; y < kTextGlyphRows; ++y) {
        uint8_t bits = glyph[y];
        // The BIOS's underline cursor: the two scan lines under the baseline.
        if (cursorHere && (y == 13 || y == 14)) bits = 0xFF;
        for (int x = 0; x < 8; ++x) {
          put(col * 8 + x, row * kTextGlyphRows + y, (bits & (0x80 >> x)) ? fg : bg);
        }
      }
    }
  }
}

}  // namespace

void RenderScreenRgb(std::vector<uint8_t>* rgb, int* width, int* height, bool cursorOn) {
  RenderScreenSize(width, height);
  const int w = *width;
  rgb->assign(static_cast<size_t>(w) * *height * 3, 0);
  uint8_t* out = rgb->data();
  RenderScreen(cursorOn, [out, w](int x, int y, uint32_t c) {
    uint8_t* p = out + (static_cast<size_t>(y) * w + x) * 3;
    p[0] = static_cast<uint8_t>(c >> 16);
    p[1] = static_cast<uint8_t>(c >> 8);
    p[2] = static_cast<uint8_t>(c);
  });
}

// The pitch counts 32-bit pixels, not bytes, and the buffer must hold the full height given by
// RenderScreenSize.
void RenderScreenArgb(uint32_t* pixels, int pitchWords, bool cursorOn) {
  RenderScreen(cursorOn, [pixels, pitchWords](int x, int y, uint32_t c) {
    pixels[static_cast<size_t>(y) * pitchWords + x] = 0xFF000000u | c;
  });
}

// Rows land at their absolute position, so pixels must point to row 0 of the picture even when
// firstRow is larger.
void RenderScreenArgbRows(uint32_t* pixels, int pitchWords, bool cursorOn, int firstRow, int endRow) {
  RenderScreen(
      cursorOn,
      [pixels, pitchWords](int x, int y, uint32_t c) {
        pixels[static_cast<size_t>(y) * pitchWords + x] = 0xFF000000u | c;
      },
      firstRow, endRow);
}

void CaptureScreenRgb(std::vector<uint8_t>* rgb, int* width, int* height) {
  RenderScreenRgb(rgb, width, height, false);
}

bool WriteScreenPng(const std::string& path, std::string* why) {
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  CaptureScreenRgb(&rgb, &w, &h);
  return WritePngRgb(path, rgb.data(), w, h, why);
}
