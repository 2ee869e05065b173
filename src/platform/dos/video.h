// VGA: video memory at A000h:0, the DAC ports, the BIOS set-mode call and
// the 80 x 25 colour text screen of mode 3.
#pragma once
#include <cstdint>

constexpr uint32_t kVideoBytes = 64000;

// A000h:0 in mode 13h: 320 x 200 bytes, pixel (x, y) at y * 320 + x.
uint8_t* VideoMemory();

// int 10h, AH = 0: 13h graphics (clears video memory), 3 text (clears the
// text screen). Any other mode is ignored.
void BiosSetMode(uint8_t mode);
uint8_t BiosVideoMode();

// Port I/O for the DAC: 3C8h takes the write index, each third write to 3C9h
// completes an entry (red, green, blue) and advances the index; only the
// low 6 bits of each value are kept. 3C7h sets the read index, reads of
// 3C9h return components the same way.
void PortOut(uint16_t port, uint8_t value);
uint8_t PortIn(uint16_t port);

// The DAC as the monitor shows it: 256 x (r, g, b), 0..63 each.
const uint8_t* DacEntries();

// ---- Text mode 3 --------------------------------------------------------
// Colours are the 16 CGA text colours (7 light grey, 12 light red...).
// Everything written also goes to standard output (ANSI colours only when
// standard output is a terminal).
void TextClear();                       // clears the screen, cursor home
void TextSetColour(uint8_t foreground, uint8_t background = 0);
void TextWrite(const char* text);       // at the cursor; '\n' ends a line
void TextWriteLine(const char* text);   // text, then a line end
// Cell (col, row) of the 80 x 25 screen: character and attribute.
uint16_t TextCell(int col, int row);
