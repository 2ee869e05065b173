// Lettering for the pictures in pixel type, drawn for the size it is seen
// at: outline type rasterised this small turns to mush at 320 x 200.
//   Game: the game's own font (capitals 5 x 7, descenders below).
//   Bold: the same with every stroke one pixel wider, for headings.
//   Small: capitals 3 x 5 (M, N, W wider), for names in tight places.
// Advances are whole pixels: the ink, then two columns, the first of which
// the drop shadow takes, as the game's own text does (Small: one column,
// for lettering without a shadow).
#pragma once
#include <cstdint>
#include <string>

#include "screen_canvas.h"

enum class PixelFace { Game, Bold, Small };

// Rows from the top of the capitals to the baseline's row, inclusive.
int PixelCapHeight(PixelFace face);
// Columns from the first ink to the last (shadow not counted).
int PixelTextWidth(const std::string& text, PixelFace face);
// The body of the lettering, the top of its capitals on row `top`; x is the
// left edge, centre or right edge of the ink as `align` says.
Mask PixelTextMask(const std::string& text, PixelFace face, int x, int top, Align align);
// The lettering in `body` with its shadow one pixel right and down in
// `shadow` (none when -1).
void PaintPixelText(Screen& s, const std::string& text, PixelFace face, int x, int top,
                    Align align, uint8_t body, int shadow);
