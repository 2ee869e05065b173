// trvpreview GAMEDIR OUTDIR: contact sheets of every picture, sprite bank,
// the font and the small sprites as PNG, and every effect and song as WAV,
// all read back from the data files the way the game reads them.
#include <cairo.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "combat_preview.h"
#include "graphics/images.h"
#include "data/sprite_tables.h"
#include "input_sound/sound.h"
#include "data/missions.h"
#include "missions/tank/tank_data.h"
#include "palette.h"
#include "pcx.h"
#include "preview_sheet.h"
#include "sound_preview.h"
#include "sprite.h"
#include "tomahawk_preview.h"


namespace fs = std::filesystem;

namespace {

// Raised once for each failed check and read at the end of main, where any count above 0 makes the
// exit status 1. A failure therefore doesn't stop the run by itself.
int failures = 0;

// Does nothing when `ok` is true, so callers can wrap a call that returns success directly. It
// returns void, which lets other void functions leave early with `return Report(false, ...)`. A
// loop instead reports and continues, to go on with the next item.
void Report(bool ok, const std::string& what) {
  if (!ok) {
    std::fprintf(stderr, "trvpreview: %s\n", what.c_str());
    ++failures;
  }
}

// --- Pictures -----------------------------------------------------------

std::optional<Picture> PictureEntry(const Bytes& file, int row, std::string* error) {
  // `row` counts through the whole index, not within one file: the calls below use 1..14 for
  // screens, 15..26 for backdrops and 27..30 for songs.
  const DataIndexRow& r = DataIndex[row];
  // DecodePcx is told the entry's length but not the file's, so this test is what keeps it from
  // reading past the end of a short file. The cast makes the sum a size_t.
  if (size_t(r.offset) + r.length > file.size()) {
    *error = "entry lies past the end of the file";
    return std::nullopt;
  }
  return DecodePcx(file.data() + r.offset, r.length, error);
}

// Each picture on its own at twice the size, and all of them on one sheet.
void PreviewPictures(const fs::path& game, const fs::path& out, const char* file,
                     const char* stem, int firstRow, int count) {
  // A file that can't be read ends this group with one failure. A single damaged picture further
  // down costs its own PNG and leaves its cell on the sheet without a picture.
  auto bytes = ReadPreviewFile(game / file);
  if (!bytes) return Report(false, std::string("cannot read ") + file);
  // A cell holds a 320 x 200 picture set 5 pixels in and 14 down: it ends at 325 of 330 across and
  // 214 of 216 down, and the label goes in the space above.
  const int columns = 4, cellW = 330, cellH = 216;
  // Division rounded up, so that a last row that is not full still gets its space: 14 screens in 4
  // columns give (14 + 3) / 4 = 4 rows, 12 backdrops give 3.
  int rows = (count + columns - 1) / columns;
  PreviewSheet sheet(columns * cellW, rows * cellH);
  for (int n = 1; n <= count; ++n) {
    std::string error;
    // n counts from 1 and firstRow is the row of picture 1, hence the - 1: backdrop 3 is row 15 +
    // 3 - 1 = 17.
    auto pic = PictureEntry(*bytes, firstRow + n - 1, &error);
    char name[64];
    std::snprintf(name, sizeof name, "%s_%02d", stem, n);
    if (!pic) {
      Report(false, std::string(file) + " " + name + ": " + error);
      continue;
    }
    // The single PNG uses the palette as stored, so backdrop 3 is undimmed here and dimmed only on
    // the sheet.
    PreviewSheet one(640, 400);
    one.frame(0, 0, pic->pixels.data(), 320, 200, pic->palette, 2);
    Report(one.save(out / (std::string(name) + ".png")), std::string("cannot write ") + name);
    // Backdrop 3 as the game shows it, dimmed by the loader.
    Palette6 shown = pic->palette;
    // `stem` is compared as a std::string because == on two char pointers would compare addresses.
    // The stem matters, since screen 3 has the same n and must stay undimmed.
    if (std::string(stem) == "backdrop" && n == kNightBackdrop)
      for (int i = 0; i < 128; ++i)
        if (i != pal::kWhite) shown[i] = DimmedAtNight(shown[i]);
    // Picture 6 lands in column 5 % 4 = 1 and row 5 / 4 = 1, so its top left corner is at 335,
    // 230.
    int cx = ((n - 1) % columns) * cellW + 5, cy = ((n - 1) / columns) * cellH + 14;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) sheet.put(cx + x, cy + y, shown[pic->at(x, y)]);
    sheet.label(cx, cy - 3, name);
  }
  Report(sheet.save(out / (std::string(stem) + "s.png")), std::string("cannot write sheet of ") + file);
}

// --- Sprites ------------------------------------------------------------

struct Cell {
  std::string name;
  // Points into the file's bytes and doesn't own them: the buffer must outlive the cell.
  const uint8_t* data;
  // The bytes handed to the parser as its limit, which may be more than the sprite itself takes.
  size_t available;
};

// Sprites in a grid, each at `scale`, drawn with `palette`.
void SpriteSheet(const std::vector<Cell>& cells, const Palette6& palette, int scale,
                 const fs::path& path) {
  // Stays in step with `cells`: a sprite that fails to parse is stored too, so that parsed[i] and
  // cells[i] are the same sprite in the drawing loop.
  std::vector<ParsedSprite> parsed;
  int cw = 24, ch = 16;
  for (const Cell& c : cells) {
    parsed.push_back(ParseSprite(c.data, c.available));
    const ParsedSprite& p = parsed.back();
    if (!p.ok) {
      Report(false, c.name + ": " + p.error);
      continue;
    }
    // The cell takes the larger of the stated width and the rightmost pixel plus one, so a sprite
    // that draws beyond its width isn't painted into its neighbour. The added 2 is a gap. Every
    // cell gets the size of the largest sprite.
    cw = std::max(cw, std::max<int>(p.width, p.max_x + 1) + 2);
    ch = std::max(ch, p.max_y + 2);
  }
  // As many columns as fit in about 1400 pixels, but no more than there are cells and at least
  // one, however wide a sprite is. With the smallest cell, 24 wide, at scale 2 that is 1400 / 56 =
  // 25.
  int columns = std::max(1, std::min<int>(cells.size(), 1400 / (cw * scale + 8)));
  int rows = (int(cells.size()) + columns - 1) / columns;
  int cellW = cw * scale + 8, cellH = ch * scale + 20;
  PreviewSheet sheet(columns * cellW, rows * cellH);
  for (size_t i = 0; i < cells.size(); ++i) {
    int x0 = int(i % columns) * cellW + 4, y0 = int(i / columns) * cellH + 16;
    sheet.label(x0, y0 - 4, cells[i].name, 9);
    // The label is already drawn, so a sprite that failed to parse shows as a name over an empty
    // cell.
    if (!parsed[i].ok) continue;
    IndexedImage img = DecodeSprite(parsed[i]);
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        // kClear marks a pixel the sprite doesn't paint. It is skipped before the palette lookup,
        // so the sheet's background shows there.
        int16_t v = img.at(x, y);
        if (v != IndexedImage::kClear) sheet.put(x0 + x * scale, y0 + y * scale, palette[v], scale);
      }
  }
  Report(sheet.save(path), "cannot write " + path.string());
}

// Sprite k of a bank lies from its index entry to the next entry (or the
// bank's end).
std::vector<Cell> BankCells(const Bytes& file, size_t at, size_t bytes, const uint16_t* index,
                            int count, const char* prefix) {
  std::vector<Cell> cells;
  // Sprites count from 1 and index[0] is not read. The last one has no next entry, so it runs to
  // the end of the bank.
  for (int k = 1; k <= count; ++k) {
    size_t from = index[k];
    size_t to = k < count ? index[k + 1] : bytes;
    // Also turns away an index that runs backwards or repeats an offset: with from >= to, the size
    // to - from would be zero or wrap round to a huge number. A refused sprite gets no cell, while
    // the others keep their own numbers in their names.
    if (at + to > file.size() || from >= to) {
      Report(false, std::string(prefix) + std::to_string(k) + ": index outside the bank");
      continue;
    }
    cells.push_back({prefix + std::to_string(k), file.data() + at + from, to - from});
  }
  return cells;
}

void PreviewSprites(const fs::path& game, const fs::path& out) {
  auto trv = ReadPreviewFile(game / "TRV.DAT");
  auto trvi = ReadPreviewFile(game / "TRVI.DAT");
  // The small sprites and the font are found below at constant offsets with no check against the
  // file, so the exact size is tested once here.
  if (!trv || trv->size() != kTrvDatBytes) return Report(false, "TRV.DAT missing or of the wrong size");
  // The file opens with 256 entries of three bytes, already 6 bits a component, so they are copied
  // without the shift a PCX palette needs.
  Palette6 base{};
  for (int i = 0; i < 256; ++i)
    base[i] = {(*trv)[i * 3], (*trv)[i * 3 + 1], (*trv)[i * 3 + 2]};
  // The two banks lie back to back, bank 2 starting where bank 1 ends, so the file must be exactly
  // their sum. If it isn't, the icons and font are still drawn, as they come from TRV.DAT.
  if (trvi && trvi->size() == kSpriteBank1Bytes + kSpriteBank2Bytes) {
    // The banks are drawn over backdrops, whose palettes share what they use.
    SpriteSheet(BankCells(*trvi, 0, kSpriteBank1Bytes, SpriteIndex1, 96, "b1:"), base, 2,
                out / "bank1.png");
    SpriteSheet(BankCells(*trvi, kSpriteBank1Bytes, kSpriteBank2Bytes, SpriteIndex2, 59, "b2:"),
                base, 2, out / "bank2.png");
  } else {
    Report(false, "TRVI.DAT missing or of the wrong size");
  }
  // The small sprites of TRV.DAT.
  const uint8_t* d = trv->data();
  std::vector<Cell> small = {
      {"pointer", d + kPointerAt, kPointerBytes},
      {"marker", d + kMarkerAt, kMarkerBytes},
      {"flag", d + kFlagAt, kFlagBytes},
  };
  const char* arrows[] = {"", "arrow 1", "arrow 2", "arrow 3", "arrow 4"};
  // The arrows and the icons after them are offsets into one icon sheet. Their ends are not worked
  // out here, so each may be read as far as the end of the sheet.
  for (int t = 1; t <= 4; ++t)
    small.push_back({arrows[t], d + kIconSheetAt + kHelpArrowAt[t],
                     kIconSheetBytes - kHelpArrowAt[t]});
  small.push_back({"trophy", d + kIconSheetAt + kTrophyIconAt, kIconSheetBytes - kTrophyIconAt});
  small.push_back({"star", d + kIconSheetAt + kStarIconAt, kIconSheetBytes - kStarIconAt});
  small.push_back({"difficulty", d + kIconSheetAt + kDifficultyIconAt,
                   kIconSheetBytes - kDifficultyIconAt});
  SpriteSheet(small, base, 4, out / "icons.png");
  // The font: every character that has a glyph.
  const uint8_t* font = d + kFontAt;
  std::vector<Cell> glyphs;
  for (int ch = 0; ch < 256; ++ch) {
    // The block opens with 256 offsets, one for each character code, low byte first: bytes 0x34,
    // 0x02 give 0x0234, or 564, counted from the start of the block.
    size_t off = font[ch * 2] | (font[ch * 2 + 1] << 8);
    // An offset of 0 would point at the table itself, so it stands for a character without a glyph
    // and is not a failure.
    if (off == 0) continue;
    // Without this test kFontBlockBytes - off could wrap round and give the parser a huge limit.
    if (off >= kFontBlockBytes) {
      Report(false, "font: glyph " + std::to_string(ch) + " outside the block");
      continue;
    }
    char name[16];
    // Codes 33..126 are labelled with the character itself; the space, control codes and those
    // from 127 up get their number, such as #32.
    if (ch > 32 && ch < 127)
      std::snprintf(name, sizeof name, "%c", ch);
    else
      std::snprintf(name, sizeof name, "#%d", ch);
    glyphs.push_back({name, font + off, kFontBlockBytes - off});
  }
  SpriteSheet(glyphs, base, 4, out / "font.png");
}

// --- The Tank mission's sprites ----------------------------------------------

// The sprite of TRV3.DAT at `at` inside the block at `block`, read no
// further than the next sprite.
struct Trv3Slot {
  std::string name;
  // `block` is a position in the file, while `at` and `limit` count from the block: the data
  // starts at block + at and may take limit - at bytes.
  size_t block, at, limit;
};

// The names and byte ranges for the enlarged sheet. For the tank and truck the end of a sprite is
// searched for; the rest are listed by hand, each ending where the sprite laid out after it
// begins.
std::vector<Trv3Slot> Trv3Slots() {
  using namespace tank;
  std::vector<Trv3Slot> slots;
  const char* stages[] = {"", "intact", "scorched", "holed", "burning", "wreck"};
  auto vehicle = [&](const char* name, size_t block, size_t bytes,
                     const uint16_t (&offsets)[2][kStages + 1]) {
    for (int s = 1; s <= kStages; ++s)
      for (int p : {1, 0}) {
        // The limit is the smallest offset above `at` among all stages and phases, or the block's
        // end if there is none, so the order of the table doesn't matter. Say the offsets are 0,
        // 300 and 700 in a block of 1000: the sprite at 300 ends at 700, the one at 700 at 1000.
        size_t at = offsets[p][s], limit = bytes;
        for (int t = 1; t <= kStages; ++t)
          for (int q : {0, 1})
            if (offsets[q][t] > at && offsets[q][t] < limit) limit = offsets[q][t];
        slots.push_back({std::string(name) + " " + stages[s] + " " + std::to_string(p), block, at,
                         limit});
      }
  };
  vehicle("tank", kTankSpritesAt, kTankSpritesRead, TankImageOffsets);
  vehicle("truck", kTruckSpritesAt, kTruckSpritesRead, TruckImageOffsets);
  slots.push_back({"small blast", kBlastSpritesAt, kSmallBlast, kLargeBlast});
  slots.push_back({"large blast", kBlastSpritesAt, kLargeBlast, kBlastSpritesRead});
  // Phase 1 comes before phase 0 in these blocks, so the limit of a phase 1 sprite is the start of
  // phase 0. The chopper's order is flying 1, flying 0, turning 1, turning 0.
  slots.push_back({"chopper 1", kChopperSpritesAt, kChopperFlying[1], kChopperFlying[0]});
  slots.push_back({"chopper 0", kChopperSpritesAt, kChopperFlying[0], kChopperTurning[1]});
  slots.push_back({"turning 1", kChopperSpritesAt, kChopperTurning[1], kChopperTurning[0]});
  slots.push_back({"turning 0", kChopperSpritesAt, kChopperTurning[0], kChopperSpritesRead});
  slots.push_back({"transporter", kTransporterSpritesAt, kTransporterDriving, kTransporterWreck[1]});
  slots.push_back({"wreck 1", kTransporterSpritesAt, kTransporterWreck[1], kTransporterWreck[0]});
  slots.push_back({"wreck 0", kTransporterSpritesAt, kTransporterWreck[0], kTransporterSpritesRead});
  return slots;
}

// Writes a 320-wide frame of palette indices as a PNG at `scale`.
bool WriteFrame(const std::vector<uint8_t>& frame, int rows, const Palette6& palette, int scale,
                const fs::path& path) {
  // `frame` must hold at least 320 * rows indices, as no size is passed on.
  PreviewSheet sheet(320 * scale, rows * scale);
  sheet.frame(0, 0, frame.data(), 320, rows, palette, scale);
  return sheet.save(path);
}

// Every sprite of TRV3.DAT enlarged, and then each battle stage and phase
// as the mission composes it, on every backdrop the Tank missions use: the
// tank, the truck, the transporter, the chopper, blasts and shells in the
// air, at 1x and enlarged.
void PreviewTank(const fs::path& game, const fs::path& out) {
  using namespace tank;
  auto trv3 = ReadPreviewFile(game / kDataFile);
  auto trvb = ReadPreviewFile(game / "TRVB.DAT");
  if (!trv3 || trv3->size() != kTrv3DatBytes) return Report(false, std::string(kDataFile) + " missing or short");
  if (!trvb) return Report(false, "cannot read TRVB.DAT");
  auto sprite = [&](size_t block, size_t at, size_t limit) {
    return ParseSprite(trv3->data() + block + at, limit - at);
  };
  // The missions name their backdrop in params[7] and several may share one, so each number is
  // kept once.
  std::vector<int> backdrops;
  for (int m = 1; m <= kMissionCount; ++m)
    if (MissionTable[m].missionType == TankKind &&
        std::find(backdrops.begin(), backdrops.end(), MissionTable[m].params[7]) ==
            backdrops.end())
      backdrops.push_back(MissionTable[m].params[7]);
  // Sorting also settles which palette trv3.png gets: that of the lowest numbered backdrop that
  // can be decoded.
  std::sort(backdrops.begin(), backdrops.end());
  bool sheetDone = false;
  for (int n : backdrops) {
    std::string error;
    auto pic = PictureEntry(*trvb, 15 + n - 1, &error);
    if (!pic) {
      Report(false, "backdrop " + std::to_string(n) + ": " + error);
      continue;
    }
    Palette6 shown = pic->palette;
    if (n == kNightBackdrop)
      for (int i = 0; i < 128; ++i)
        if (i != pal::kWhite) shown[i] = DimmedAtNight(shown[i]);
    // The sprite sheet needs a backdrop's palette, for the truck's colours, so it waits for the
    // first picture that decodes and is then written once.
    if (!sheetDone) {
      std::vector<Cell> cells;
      for (const Trv3Slot& s : Trv3Slots())
        cells.push_back({s.name, trv3->data() + s.block + s.at, s.limit - s.at});
      SpriteSheet(cells, shown, 4, out / "trv3.png");
      sheetDone = true;
    }
    // Ten strips, rows 96..199 of the frame: stage 1..5, phase 1 then 0.
    const int top = 96, rows = kStripTop + kStripRows - top;
    // `ground` takes 32 rows a strip and is filled from kStripTop to row 199, so kStripTop must
    // not be below 168 or the copy would run past its end.
    std::vector<uint8_t> sheet1(320 * rows * 10), ground(320 * 32 * 10);
    for (int k = 0; k < 10; ++k) {
      // Strip 0 is stage 1 phase 1, strip 1 is stage 1 phase 0, and so on: strip 5 is stage 3
      // phase 0.
      const int stage = k / 2 + 1, phase = k % 2 == 0 ? 1 : 0;
      // A fresh copy of the backdrop for each strip, so that nothing drawn for the last one is
      // left behind.
      std::vector<uint8_t> frame(64000);
      for (int i = 0; i < 64000; ++i) frame[i] = pic->pixels[i];
      // Paints straight into the frame, so later calls cover earlier ones: transporter, tank,
      // truck, chopper, blasts, then shells. A sprite that didn't parse is reported and left out.
      auto draw = [&](const ParsedSprite& p, int x, int y, bool mirrored = false) {
        if (!p.ok) return Report(false, std::string(kDataFile) + ": " + p.error);
        DrawParsedSprite(p, x, y, frame.data(), mirrored);
      };
      // The transporter drives in the odd stages and burns in the even ones.
      if (stage % 2)
        draw(sprite(kTransporterSpritesAt, kTransporterDriving, kTransporterWreck[1]), 262,
             kTransporterY);
      else
        draw(sprite(kTransporterSpritesAt, kTransporterWreck[phase],
                    phase ? kTransporterWreck[0] : kTransporterSpritesRead),
             262, kTransporterY);
      const auto& tankAt = TankImageOffsets;
      const auto& truckAt = TruckImageOffsets;
      // The same search for the next higher offset as in Trv3Slots, so both sheets read a vehicle
      // sprite with the same limit.
      auto limitOf = [&](const uint16_t (&o)[2][kStages + 1], size_t bytes, size_t at) {
        size_t limit = bytes;
        for (int t = 1; t <= kStages; ++t)
          for (int q : {0, 1})
            if (o[q][t] > at && o[q][t] < limit) limit = o[q][t];
        return limit;
      };
      const size_t ta = tankAt[phase][stage], ra = truckAt[phase][stage];
      draw(sprite(kTankSpritesAt, ta, limitOf(tankAt, kTankSpritesRead, ta)), 40, kTankY);
      draw(sprite(kTruckSpritesAt, ra, limitOf(truckAt, kTruckSpritesRead, ra)), 196, kTruckY);
      // The chopper in each of its poses: flying in, turning, facing the
      // player, turning back, flying off.
      const ParsedSprite flying =
          sprite(kChopperSpritesAt, kChopperFlying[phase],
                 phase ? kChopperFlying[0] : kChopperTurning[1]);
      const ParsedSprite turning =
          sprite(kChopperSpritesAt, kChopperTurning[phase],
                 phase ? kChopperTurning[0] : kChopperSpritesRead);
      if (stage == 1 || stage == 5) draw(flying, 110, kChopperY);
      if (stage == 2 || stage == 4) draw(turning, 150, kChopperY);
      if (stage == 3) draw(flying, 170, kChopperY, true);
      // Blasts where they fall: a shell on the truck, the missile's ground
      // burst, the chopper's bomb.
      const ParsedSprite small = sprite(kBlastSpritesAt, kSmallBlast, kLargeBlast);
      const ParsedSprite large = sprite(kBlastSpritesAt, kLargeBlast, kBlastSpritesRead);
      if (stage == 2) draw(small, 214 + kShellBlastDx, 182 + kShellBlastDy);
      if (stage == 3) draw(large, 150 + kMissileLargeBlastDx, kMissileLargeBlastY, phase == 0);
      if (stage == 4) draw(small, 150 + kMissileSmallBlastDx, kMissileSmallBlastY);
      if (stage == 5) draw(large, 20 + kBombBlastDx, kBombBlastY, phase == 0);
      // Shells in flight, as pixel pairs.
      const int arcs[][2] = {{120, 140}, {150, 160}, {180, 150}, {95, 170}};
      for (int i = 0; i < 4; ++i) {
        // Shells move 3 pixels right a strip, so the first goes from x = 120 to 147 over the ten.
        // The furthest reaches 180 + 27 = 207, and its second pixel is still inside the row.
        const int x = arcs[i][0] + k * 3, y = arcs[i][1];
        frame[y * 320 + x] = i % 2 ? pal::kTruckShellHead : pal::kPlayerShellHead;
        frame[y * 320 + x + 1] = i % 2 ? pal::kTruckShellTail : pal::kPlayerShellTail;
      }
      // Strip k goes k * rows rows down the sheet. The whole tail of the frame from row 96 is
      // copied, which fits because `rows` is 104.
      std::copy(frame.begin() + top * 320, frame.end(), sheet1.begin() + k * rows * 320);
      std::copy(frame.begin() + kStripTop * 320, frame.end(), ground.begin() + k * 32 * 320);
    }
    char name[64];
    std::snprintf(name, sizeof name, "tank_backdrop_%02d.png", n);
    Report(WriteFrame(sheet1, rows * 10, shown, 1, out / name), std::string("cannot write ") + name);
    std::snprintf(name, sizeof name, "tank_backdrop_%02d_x3.png", n);
    // The 320 here is a height, ten strips of 32 rows, which at scale 3 makes a PNG of 960 x 960.
    Report(WriteFrame(ground, 320, shown, 3, out / name), std::string("cannot write ") + name);
  }
}

// --- Sound ----------------------------------------------------------------

// Effects lie back to back in TRVW.DAT, songs where the index says in
// TRVM.DAT; each is heard through the game's own sound service.
void PreviewSounds(const fs::path& game, const fs::path& out) {
  auto effects = ReadPreviewFile(game / "TRVW.DAT");
  if (!effects) return Report(false, "cannot read TRVW.DAT");
  size_t at = 0;
  // EffectSizes[0] holds the number of effects and the sizes follow from 1.
  for (int n = 1; n <= EffectSizes[0]; ++n) {
    size_t len = EffectSizes[n];
    // Positions are sums of the sizes before them, so once one effect doesn't fit there is no
    // point in going on. The return skips the songs as well.
    if (at + len > effects->size()) return Report(false, "TRVW.DAT is short");
    char name[32];
    std::snprintf(name, sizeof name, "effect_%02d.wav", n);
    Bytes one(effects->begin() + at, effects->begin() + at + len);
    Report(RenderEffectPreview(one, (out / name).string()), std::string("effect ") + name);
    // Moves on even when rendering failed, or the effects after it would be cut from the wrong
    // place.
    at += len;
  }
  auto songs = ReadPreviewFile(game / "TRVM.DAT");
  if (!songs) return Report(false, "cannot read TRVM.DAT");
  for (int n = 1; n <= 4; ++n) {
    // Songs 1..4 are index rows 27..30, straight after the twelve backdrops.
    const DataIndexRow& r = DataIndex[26 + n];
    if (size_t(r.offset) + r.length > songs->size()) return Report(false, "TRVM.DAT is short");
    char name[32];
    std::snprintf(name, sizeof name, "song_%d.wav", n);
    Bytes one(songs->begin() + r.offset, songs->begin() + r.offset + r.length);
    Report(RenderSongPreview(one, (out / name).string()), std::string("song ") + name);
  }
}

}  // namespace

// Exit status 2 means wrong arguments, 1 that the output folder couldn't be made or something was
// reported, 0 that nothing was.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: trvpreview GAMEDIR OUTDIR\n");
    return 2;
  }
  fs::path game = argv[1], out = argv[2];
  std::error_code ec;
  // The error_code form reports trouble through `ec` instead of throwing, and a folder that
  // already exists is no error.
  fs::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "trvpreview: cannot create %s\n", out.c_str());
    return 1;
  }
  PreviewPictures(game, out, "TRVS.DAT", "screen", 1, 14);
  PreviewPictures(game, out, "TRVB.DAT", "backdrop", 15, 12);
  PreviewSprites(game, out);
  std::string combatError;
  Report(PreviewCombat(game, out, &combatError), "Combat sheets: " + combatError);
  PreviewTank(game, out);
  PreviewSounds(game, out);
  std::string tomahawkError;
  Report(PreviewTomahawk(game.string(), out.string(), &tomahawkError), tomahawkError);
  // The labels went through fontconfig; hand its caches back so that the
  // sanitized build's leak check stays quiet.
  cairo_debug_reset_static_data();
  // Looked up at run time, so the program needs no direct link to fontconfig, and skipped when the
  // symbol isn't found. It must come after cairo's reset, because cairo's cached fonts hold
  // fontconfig objects until then.
  if (auto fini = reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, "FcFini"))) fini();
  return failures == 0 ? 0 : 1;
}
