// Picture 7, the game settings: every box, bar and label where the menu's
// code looks for them. Labels of the sections a missing sound card takes
// away are painted in colour 50, which the menu turns grey.
#include <string>

#include "frontend/settings_layout.h"
#include "pixel_type.h"
#include "screen_frontend.h"
#include "palette.h"
#include "sprite.h"

namespace {

constexpr uint8_t kLive = pal::kGreyable;   // lettering that greys out with its section
constexpr uint8_t kOff = pal::kSettingOff;  // a box not chosen
constexpr uint8_t kBoxLabel = kGoldLight;


// A box the menu fills, in a sunk frame of the given colour.
void Box(Screen& s, const settings_layout::Rect& r, uint8_t frame) {
  s.frame(r.x1 - 1, r.y1 - 1, r.x2 + 1, r.y2 + 1, frame);
  s.fill(r.x1, r.y1, r.x2, r.y2, kOff);
}

void Label(Screen& s, const std::string& text, int x, int boxTop, uint8_t c) {
  // Box rows are five high; the label's baseline sits on the box's last row.
  PaintPixelText(s, text, PixelFace::Game, x, boxTop - 2, Align::Left, c, kInk);
}

void SectionTitle(Screen& s, const std::string& text, int cx, int baseline, uint8_t c) {
  PaintPixelText(s, text, PixelFace::Game, cx, baseline - PixelCapHeight(PixelFace::Game),
                 Align::Centre, c, kInk);
}

}  // namespace

Screen DrawSettingsPicture() {
  using namespace settings_layout;
  Screen s;
  FinishScreen(s, FrontendColours());
  FrontendBackdrop(s, true);
  Heading(s, "GAME SETTINGS", 26, 18);

  // Plates behind the four sections; the greying rectangles lie inside.
  Plate(s, 10, 38, 84, 94);    // music: 19..56, 51..80
  Plate(s, 90, 38, 198, 94);   // effects: 94..189, 48..88
  Plate(s, 212, 38, 308, 162); // volumes: 220..299, 51..155
  Plate(s, 10, 104, 198, 162); // difficulty

  SectionTitle(s, "MUSIC", 38, 58, kLive);
  Box(s, kMusicOnBox, kLive);
  Label(s, "ON", 31, 64, kLive);
  Box(s, kMusicOffBox, kLive);
  Label(s, "OFF", 31, 75, kLive);

  SectionTitle(s, "SOUND EFFECTS", 142, 56, kLive);
  Box(s, kEffectsBoxes[2], kLive);
  Label(s, "FULL", 118, 61, kLive);
  Box(s, kEffectsBoxes[1], kLive);
  Label(s, "REDUCED", 118, 72, kLive);
  Box(s, kEffectsBoxes[0], kLive);
  Label(s, "OFF", 118, 83, kLive);

  SectionTitle(s, "VOLUME", 260, 60, kLive);
  SectionTitle(s, "MUSIC", 237, 78, kLive);
  SectionTitle(s, "SOUND", 281, 78, kLive);
  for (int bar : {kMusicVolumeBarX, kEffectsVolumeBarX}) {
    s.frame(bar - 1, 86, bar + 7, 150, kLive);
    s.fill(bar, 87, bar + 6, 149, kPlateDeep);
    // Sixteen segments, three rows each with a row between, bottom up.
    for (int k = 0; k < 16; ++k) s.fill(bar, 147 - 4 * k, bar + 6, 149 - 4 * k, kOff);
  }
  PaintPixelText(s, "MAX", PixelFace::Small, 258, 89, Align::Centre, kLive, -1);
  PaintPixelText(s, "MIN", PixelFace::Small, 258, 150, Align::Centre, kLive, -1);

  SectionTitle(s, "DIFFICULTY", 104, 122, kGoldLight);
  Box(s, kDifficultyBoxes[0], kPlateLight);
  Label(s, "EASY", 36, 132, kBoxLabel);
  Box(s, kDifficultyBoxes[1], kPlateLight);
  Label(s, "NORMAL", 36, 144, kBoxLabel);
  Box(s, kDifficultyBoxes[2], kPlateLight);
  Label(s, "HARD", 125, 132, kBoxLabel);
  Box(s, kDifficultyBoxes[3], kPlateLight);
  Label(s, "EXTREME", 125, 144, kBoxLabel);

  // The leave button, the width of its click area.
  Plate(s, 122, 168, 192, 190);
  PaintPixelText(s, "DONE", PixelFace::Bold, 157, 176, Align::Centre, kGoldLight, kInk);

  // No label of a greying section may reach outside it, or it would stay
  // lit when the section goes grey.
  const Rect live[] = {kMusicSection, kEffectsSection, kVolumeSection};
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      if (s.at(x, y) != kLive) continue;
      bool inside = false;
      for (const Rect& r : live) inside |= x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2;
      if (!inside) GenFail("settings picture: colour 50 outside a greying section");
    }
  return s;
}
