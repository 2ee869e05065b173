// Writes the fuzz targets' seed corpora from the data set the build made:
//   torvane_fuzz_seeds GAME_DIR SOURCE_DIR OUT_DIR
// One directory per target under OUT_DIR, named after it.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/images.h"
#include "platform/config.h"
#include "data/sprite_tables.h"
#include "input_sound/sound.h"
#include "missions/combat/combat_data.h"
#include "missions/scud/scud_data.h"
#include "missions/tank/tank_data.h"
#include "missions/tomahawk/tomahawk_data.h"
#include "platform/recording_format.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::string;

// A file that can't be opened comes back as an empty string, with no error; main's size check
// relies on this to notice an absent TRV.DAT or TRVI.DAT.
Bytes ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Creates the target's directory on first use. A second seed of the same name replaces the first,
// so names must differ within a target.
void Seed(const fs::path& dir, const std::string& name, const Bytes& bytes) {
  fs::create_directories(dir);
  std::ofstream(dir / name, std::ios::binary) << bytes;
}

// Low byte first; negative values come out in two's complement, so -8 becomes F8 FF.
Bytes Le16(int v) { return Bytes{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

// A row is 33 bytes: the name's length, the name from byte 1, the score in bytes 25 to 28 low byte
// first, the mission in byte 29, zeros elsewhere. The name may have at most 24 characters, or the
// score would overwrite its end. A score of 5000 is stored as 88 13 00 00.
Bytes HallRow(const std::string& name, int32_t score, uint8_t mission) {
  Bytes row(33, '\0');
  row[0] = static_cast<char>(name.size());
  row.replace(1, name.size(), name);
  for (int i = 0; i < 4; ++i) row[25 + i] = static_cast<char>(static_cast<uint32_t>(score) >> (8 * i));
  row[29] = static_cast<char>(mission);
  return row;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: torvane_fuzz_seeds GAME_DIR SOURCE_DIR OUT_DIR\n");
    return 2;
  }
  const fs::path game = argv[1], source = argv[2], out = argv[3];
  const Bytes base = ReadAll(game / "TRV.DAT"), banks = ReadAll(game / "TRVI.DAT");
  const Bytes screens = ReadAll(game / "TRVS.DAT"), backdrops = ReadAll(game / "TRVB.DAT");
  const Bytes songs = ReadAll(game / "TRVM.DAT"), effects = ReadAll(game / "TRVW.DAT");
  const Bytes scud = ReadAll(game / scud::kDataFile), tomahawk = ReadAll(game / tomahawk::kDataFile);
  const Bytes tank = ReadAll(game / tank::kDataFile), combat = ReadAll(game / combat::kDataFile);
  // The offsets used below hold only for a complete data set, so these two sizes are checked
  // before any seed is written.
  if (base.size() != kTrvDatBytes || banks.size() != kSpriteBank1Bytes + kSpriteBank2Bytes) {
    std::fprintf(stderr, "torvane_fuzz_seeds: no data set in %s\n", argv[1]);
    return 1;
  }

  // Rows 1 to 14 index into TRVS.DAT and 15 to 26 into TRVB.DAT; each offset counts from the start
  // of its own file.
  for (int row = 1; row <= 26; ++row) {
    const Bytes& file = row <= 14 ? screens : backdrops;
    Seed(out / "picture_fuzz", "entry" + std::to_string(row),
         file.substr(DataIndex[row].offset, DataIndex[row].length));
  }

  // Sprites as the game draws them, at places inside, across and beyond
  // the edges, each way of drawing.
  const int places[][2] = {{100, 80}, {-8, 190}, {310, -4}, {0, 0}};
  for (int n = 1; n < 97; ++n) {
    const uint32_t at = SpriteIndex1[n];
    // A sprite ends where the next one starts. The last sprite, or one whose successor doesn't lie
    // after it, gets 600 bytes instead, which substr shortens at the end of the banks.
    const uint32_t end = n + 1 < 97 && SpriteIndex1[n + 1] > at ? SpriteIndex1[n + 1] : at + 600;
    // Place repeats every four sprites and drawing way every three, so twelve sprites in a row
    // cover each pairing once. Sprite 5 is put at (-8, 190) with way 2.
    const int* p = places[n % 4];
    Seed(out / "sprite_fuzz", "bank1-" + std::to_string(n),
         Le16(p[0]) + Le16(p[1]) + static_cast<char>(n % 3) + banks.substr(at, end - at));
  }
  Seed(out / "config_fuzz", "first-start", ConfigDefaultText());
  Seed(out / "config_fuzz", "edited",
       "# mine\nfullscreen = yes  # big\nwindow = 1280x960\nrenderer = software\nopl = nuked\nscaling = smooth\n");
  Seed(out / "config_fuzz", "smallest", "window = 320x200\nscaling = integer\n");
  // Same layout as the bank seeds: x, y, one byte for the way of drawing, then the sprite's bytes.
  Seed(out / "sprite_fuzz", "pointer", Le16(150) + Le16(90) + '\0' + base.substr(kPointerAt, kPointerBytes));
  Seed(out / "sprite_fuzz", "marker", Le16(5) + Le16(195) + '\1' + base.substr(kMarkerAt, kMarkerBytes));

  // Zeros fill the block up to 6888 bytes because font_fuzz rejects anything shorter and takes the
  // text from that offset on.
  const Bytes font = base.substr(kFontAt, kFontBlockBytes) + Bytes(6888 - kFontBlockBytes, '\0');
  // Seeds are named by text length, so these texts must all differ in length.
  for (const char* text : {"Hall of Fame could not be saved!", "Game could not be saved!",
                           "High Score!  Name: ", "1,234,567 L=40 ()*+-./:;<=>?@[]", ""})
    Seed(out / "font_fuzz", "text" + std::to_string(std::string(text).size()), font + text);

  for (int row = 27; row <= 30; ++row)
    Seed(out / "cmf_fuzz", "song" + std::to_string(row - 26),
         songs.substr(DataIndex[row].offset, DataIndex[row].length));

  // EffectSizes[0] is the number of effects and the entries after it are their sizes. The effects
  // lie back to back, so the running sum of sizes is the next one's start.
  uint32_t at = 0;
  for (int n = 1; n <= EffectSizes[0]; ++n) {
    Seed(out / "wave_fuzz", "effect" + std::to_string(n), effects.substr(at, EffectSizes[n]));
    at += EffectSizes[n];
  }

  // Each layout is followed by three impacts of three bytes. The first, 40 20 10, reaches
  // DamageSettlements as 128, 32, 16, 16, since the target doubles the first byte and halves the
  // second for the last argument.
  for (int layout = 0; layout < scud::kLayoutCount; ++layout) {
    // The target's first byte names mission 1 + byte mod 40.
    Seed(out / "layout_fuzz", "layout" + std::to_string(layout),
         Bytes(1, static_cast<char>(scud::ScudLayoutMissions[layout] - 1)) +
             scud.substr(scud::kLayoutsOffset + scud::kLayoutBytes * layout, scud::kLayoutBytes) +
             "\x40\x20\x10\x80\x30\x05\xA0\x64\x64");
  }

  // Each Tomahawk layout whole, flown over three, six and ten screens and
  // dived on the first, on a later one, or never.
  for (int layout = 0; layout < tomahawk::kLayoutCount; ++layout)
    for (int screens : {3, 6, 10})
      Seed(out / "tomahawk_layout_fuzz", "layout" + std::to_string(layout) + "-" + std::to_string(screens),
           Bytes{static_cast<char>(layout), static_cast<char>(screens - 1), static_cast<char>(layout % 3),
                 static_cast<char>(screens == 3 ? 10 : screens == 6 ? 120 : 255)} +
               tomahawk.substr(tomahawk::kLayoutsAt + tomahawk::kLayoutBytes * layout, tomahawk::kLayoutBytes));

  // Each layout's sniper images whole, and cut after the first openings.
  for (int layout = 1; layout <= 4; ++layout) {
    const Bytes block = combat.substr(combat::kTargetImagesAt[layout], combat::kTargetImagesRead[layout]);
    // The target turns the first byte back into a layout with 1 + byte mod 4, hence the minus one;
    // the second seeds its shots. Layout 3 gives 2 and 111.
    const Bytes head{static_cast<char>(layout - 1), static_cast<char>(layout * 37)};
    Seed(out / "combat_images_fuzz", "layout" + std::to_string(layout), head + block);
    // The target keeps the data file's own bytes after the 1100 given here, so a short input still
    // makes a full block.
    Seed(out / "combat_images_fuzz", "layout" + std::to_string(layout) + "-cut", head + block.substr(0, 1100));
    // The layout's own sequences given in the input, one step aimed past
    // the block.
    Bytes sequences;
    for (const auto& sequence : combat::LayoutSequences[layout])
      for (uint16_t at : sequence) sequences += Le16(at);
    // Bytes 2 and 3 are the second step of the first sequence. An offset two short of the block's
    // size leaves room for only half of the four-byte image header.
    sequences.replace(2, 2, Le16(combat::kTargetImagesSize[layout] - 2));
    // The top bit of the first byte tells the target that the sequences stand between the two head
    // bytes and the images.
    Seed(out / "combat_images_fuzz", "layout" + std::to_string(layout) + "-sequences",
         Bytes{static_cast<char>(0x80 | (layout - 1)), head[1]} + sequences + block);
  }

  // TRV3.DAT whole, with the vehicles, the chopper in each of its states
  // and the blasts at places across the strip.
  for (int n = 0; n < 6; ++n) {
    // The state comes to 20 bytes for every n and must stay that long, because the whole of
    // TRV3.DAT follows it directly.
    Bytes state;
    const int places[][2] = {{40, 220}, {-40, 300}, {120, -40}, {2, 180}, {80, 320}, {60, 100}};
    // The added 45 and 46 keep the stored words positive: (-40, 300) goes in as 5 and 346, (120,
    // -40) as 165 and 6.
    state += Le16(places[n][0] + 45) + Le16(places[n][1] + 46);
    state += static_cast<char>(n);  // chopper state
    state += Le16(n * 70) + static_cast<char>(n % 3) + Le16(300 - n * 60);
    state += static_cast<char>(n + 1) + Le16(n * 50) + static_cast<char>(n * 9);
    state += static_cast<char>(n + 2) + Le16(n * 55) + static_cast<char>(n);
    state += static_cast<char>(n) + static_cast<char>(n + 2);
    Seed(out / "tank_sprites_fuzz", "battle" + std::to_string(n), state + tank);
  }

  // The length is passed explicitly because the bytes contain zeros, at which a plain C string
  // would end.
  Seed(out / "settings_fuzz", "installed", Bytes("\0\0\0\0\1\1\2\1\7\10\1", 11));
  Seed(out / "settings_fuzz", "saved", Bytes("\x10\x27\0\0\x0C\0\0\3\17\0\0", 11));
  // The first five bytes of the saved seed, so the input stops partway through the settings.
  Seed(out / "settings_fuzz", "short", Bytes("\x10\x27\0\0\x0C", 5));

  Bytes table;
  // Ten rows with scores falling from 5000 to 500 in steps of 500, 330 bytes in all.
  for (int row = 1; row <= 10; ++row) table += HallRow("Vad Edo", 500 * (11 - row), 1);
  Seed(out / "scores_fuzz", "defaults", table);
  // The new row goes on top and the old tenth drops out, which keeps the table at ten rows.
  Seed(out / "scores_fuzz", "entered",
       HallRow("Abc", 120000, 40) + table.substr(0, 9 * 33));
  // Three whole rows take 99 bytes, so the cut falls one byte into the fourth.
  Seed(out / "scores_fuzz", "cut", table.substr(0, 100));

  Seed(out / "script_fuzz", "commands",
       "# every command\nwait 500\nmove 160 100\nclick left\npress right\nrelease right\n"
       "key Enter\nkey Alt-X\nkey F10\ntype PATRIOT 1\nshot title.png\n");
  // Only the file name is kept, so scripts in different subdirectories need different names.
  for (const auto& entry : fs::recursive_directory_iterator(source / "tests")) {
    if (entry.path().extension() == ".script")
      Seed(out / "script_fuzz", entry.path().filename().string(), ReadAll(entry.path()));
  }
  // A screenshot of a picture of the data set, with its palette.
  Bytes shot = Le16(319) + Le16(199) + Bytes(64000, '\0') + Le16(0) + Bytes(768, '\0');
  const Bytes title = screens.substr(DataIndex[1].offset, DataIndex[1].length);
  // Pixels start after the two size words. The picture's stored bytes are used undecoded from
  // offset 128, and the modulo wraps to its start when it has too few for 64000 pixels.
  for (size_t i = 0; i < 64000; ++i) shot[4 + i] = title[(128 + i) % title.size()];
  // The palette is the picture's last 768 bytes, cut from eight bits to the six of a VGA colour,
  // so 255 becomes 63. Masking before the shift undoes the sign extension of char. It lands at
  // 64006, after the sizes, the pixels and one more word.
  for (size_t c = 0; c < 768; ++c) shot[64006 + c] = static_cast<char>((title[title.size() - 768 + c] & 0xFF) >> 2);
  Seed(out / "screen_vga_fuzz", "title", shot);

  // Recordings: the replay fixtures, and a small one of every event kind.
  for (const auto& entry : fs::recursive_directory_iterator(source / "tests")) {
    if (entry.path().extension() == ".trvrec")
      Seed(out / "recording_fuzz", entry.path().filename().string(), ReadAll(entry.path()));
  }
  // The recording is joined in order: the opening made from this header, a block of events, then a
  // second block and the ending. The recorded TRV.SAV has the same 11 bytes as the installed
  // settings seed, and TRV.SCR stands for a file that was absent.
  RecordingHeader header;
  header.gameVersion = "1.0";
  header.args = {"/12"};
  header.files = {{"TRV.SAV", RecordedFileState::Present, Bytes("\0\0\0\0\1\1\2\1\7\10\1", 11)},
                  {"TRV.SCR", RecordedFileState::Absent, ""}};
  RecordingEncoder encoder;
  Bytes recording = RecordingEncoder::Opening(header);
  // Steps never go backwards over the whole recording: one clock event on each of 1 to 199, then
  // input from 200 on, some of it sharing a step.
  for (uint64_t step = 1; step < 200; ++step) encoder.Add({step, RecordedKind::Clock, 1, 0});
  encoder.Add({200, RecordedKind::Move, 320, 100});
  encoder.Add({200, RecordedKind::Button, 1, 1});
  encoder.Add({250, RecordedKind::Button, 1, 0});
  encoder.Add({251, RecordedKind::Key, 27, 1});
  encoder.Add({251, RecordedKind::Clock, 55, 0});
  encoder.Add({300, RecordedKind::Mark, 0, 0});
  recording += encoder.TakeBlock();
  // Added after the first block was taken, so the close event goes into a block of its own before
  // the end at step 410.
  encoder.Add({400, RecordedKind::Close, 0, 0});
  recording += encoder.TakeBlock() + encoder.EndBlock(410, 0);
  Seed(out / "recording_fuzz", "every_kind", recording);
  return 0;
}
