// The score tally after a mission, the saved game and the number texts.
#include "services/tally.h"

#include <cstring>

#include "data/mission_kinds.h"
#include "globals.h"
#include "graphics/display.h"
#include "graphics/sprites.h"
#include "input_sound/effects.h"
#include "input_sound/input.h"
#include "input_sound/sound.h"
#include "platform/dos/dosclock.h"
#include "platform/dos/video.h"
#include "services/notice.h"
#include "services/saved_game.h"

namespace {

constexpr uint8_t kTickEffect = EffectTick;
constexpr uint8_t kBoxColour = 22;

// The value column starts at x = 190 on every row, which lets the count-over wipe and redraw the
// figures without touching the labels at x = 60.
void Label(int16_t y, const char* label, const std::string& value) {
  uint8_t* screen = VideoMemory();
  DrawText(60, y, label, screen, false);
  DrawText(190, y, value, screen, false);
}

std::string Pair(int16_t a, int16_t b) {
  return IntToText(a) + "/" + IntToText(b);
}

// The corners given are those of the filled inside. The frame adds three pixels on every side, so
// a box at 40, 60 begins at 37, 57 on the screen.
void DrawFramedBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  DrawBox(x1 - 3, y1 - 3, x2 + 3, y2 + 3, 28, false);
  DrawBox(x1 - 2, y1 - 2, x2 + 2, y2 + 2, 26, false);
  DrawBox(x1 - 1, y1 - 1, x2 + 1, y2 + 1, 24, false);
  DrawBox(x1, y1, x2, y2, kBoxColour, true);
}

void DrawBonusLine() {
  static const char* const kBonusLines[4] = {
      nullptr, "Bonus for NORMAL difficulty!", "Bonus for HARD difficulty!",
      "Bonus for EXTREME difficulty!"};
  if (Difficulty >= 1 && Difficulty <= 3)
    DrawText(160, 108, kBonusLines[Difficulty], VideoMemory(), true);
}

// The list ends at the first null label or after kTallyLines. A negative second index means a
// single figure; otherwise the two counters are shown as a pair, such as 3/8. Rows start at y =
// 102, ten apart.
void DrawResultLines(const TallyLine* lines, const int16_t c[kTallyCounters]) {
  for (int i = 0; i < kTallyLines && lines[i].label != nullptr; ++i) {
    const TallyLine& line = lines[i];
    const std::string value = line.second < 0 ? IntToText(c[line.first])
                                              : Pair(c[line.first], c[line.second]);
    Label(int16_t(102 + 10 * i), line.label, value);
  }
}

// Moves step from amount to Score, never more than is left, so a figure
// that is not a multiple of 50 still adds up exactly.
void Move(int32_t& amount, int32_t step) {
  if (step > amount) step = amount;
  amount -= step;
  // A score brought near the top by a damaged saved game wraps as 32-bit
  // arithmetic does, rather than overflowing.
  Score = static_cast<int32_t>(static_cast<uint32_t>(Score) + static_cast<uint32_t>(step));
}

}  // namespace

// Counts points and then bonus into the global Score, running both local copies down to zero. The
// save question comes after that, so a saved game holds the full total.
void ScoreTally(int32_t points, int32_t bonus, uint8_t kind,
                const int16_t counters[6], uint8_t mission) {
  static const int16_t kNoCounters[6] = {};
  // Without counters the result lines read zeros instead of following a null pointer.
  if (counters == nullptr) counters = kNoCounters;
  DimPalette();
  FlushKeyboard();
  WaitMouseRelease();
  uint16_t count;
  int16_t mx, my;
  MouseReleaseInfo(0, count, mx, my);
  MouseReleaseInfo(0, count, mx, my);

  // The same limit of 50 ends the loop in RunCampaign. A lost game gets a box 12 rows taller, with
  // room for the line at y = 132.
  const bool lost = Performance < 50;
  const int16_t bottom = lost ? 144 : 132;
  DrawFramedBox(40, 60, 280, bottom);
  const MissionKind* row = MissionKindOf(kind);
  const bool missionKind = row != nullptr;
  if (missionKind) Label(62, "Points:", FormatScore(points));
  Label(72, "Score:", FormatScore(Score));
  Label(82, "Bonus:", FormatScore(bonus));
  if (missionKind) Label(92, "Performance:", IntToText(Performance) + "%");
  if (kind == 0)
    DrawBonusLine();
  else if (missionKind)
    DrawResultLines(row->tally, counters);
  if (lost) DrawText(160, 132, "Game Over!", VideoMemory(), true);

  // A click or a key hurries the count-over: once seen, no pause waits.
  // Each pause keeps asking, so a click in the middle of one counts at
  // once, however short it was.
  bool hurried = false;
  auto pause = [&hurried](uint32_t ms) {
    if (!hurried) hurried = DosDelayUnless(ms, InputPending);
  };
  uint8_t* screen = VideoMemory();

  pause(1000);
  // Hurrying drops only the waits; the loop still runs until nothing is left, so Score ends the
  // same. For 1100 points it takes two steps of 300 down to 500, then ten of 50.
  while (points > 0) {
    Move(points, points > 500 ? 300 : 50);
    DrawBox(190, 62, 279, 81, kBoxColour, true);
    DrawText(190, 62, FormatScore(points), screen, false);
    DrawText(190, 72, FormatScore(Score), screen, false);
    pause(150);
    PlayEffect(kTickEffect);
  }
  pause(500);
  while (bonus > 0) {
    // A bonus of 50000 goes in nine steps of 5000, fifteen of 300 and ten of 50.
    Move(bonus, bonus > 7000 ? 5000 : bonus > 500 ? 300 : 50);
    DrawBox(180, 72, 279, 91, kBoxColour, true);
    DrawText(190, 72, FormatScore(Score), screen, false);
    DrawText(190, 82, FormatScore(bonus), screen, false);
    pause(150);
    PlayEffect(kTickEffect);
  }

  const bool mayOffer = !lost && kind != 0;
  // Mission 35 is the last that can be saved, and practice never is.
  const bool maySave = mission < 36 && !PracticeFlag;
  if (mayOffer && maySave) {
    DrawFramedBox(90, 150, 230, 160);
    DrawText(160, 151, "Save Game?", screen, true);
  }

  // The key that hurried the tally is gone here: it never answers.
  FlushKeyboard();
  WaitMouseRelease();
  do {
    MouseButtons = MouseRead(MouseX, MouseY);
  } while (!KeyPressed() && MouseButtons == 0);
  // Only a key can answer the question; a mouse button closes the tally without saving.
  if (KeyPressed() && mayOffer) {
    uint8_t key = ReadKey();
    if ((key == 'Y' || key == 'y') && maySave) SaveGame(mission);
  }
  FlushKeyboard();
  WaitMouseRelease();
}

void SaveGame(uint8_t mission) {
  SaveRecord.savedScore = Score;
  // This is the mission just played: ResumeSavedGame adds one, so a save after 7 resumes at 8.
  SaveRecord.savedMission = mission;
  // The old file stays as it was; the player must know the game is not in it.
  if (!WriteSaveFile()) ShowNotice(150, "Game could not be saved!");
}

// Fades the screen to grey, or to shades of red when Performance is below 50, and leaves the
// result in Palette.
void DimPalette() {
  uint8_t target[768];
  for (int i = 0; i < 256; ++i) {
    uint8_t r = Palette[i * 3], g = Palette[i * 3 + 1], b = Palette[i * 3 + 2];
    if (Performance >= 50) {
      // The weights add up to 1, so an entry that is already grey keeps its level. Red 60, green
      // 20, blue 10 gives 30.9, stored as 31.
      uint8_t grey = static_cast<uint8_t>(
          RoundHalfAway(0.11 * b + 0.59 * g + 0.30 * r));
      target[i * 3] = target[i * 3 + 1] = target[i * 3 + 2] = grey;
    } else {
      target[i * 3] = r;
      target[i * 3 + 1] = 0;
      target[i * 3 + 2] = 0;
    }
  }
  uint8_t level[768];
  for (int k = 1; k <= 16; ++k) {
    // Each step is worked out from the untouched Palette, so rounding does not build up and step
    // 16 lands exactly on the target. Palette may therefore change only after the loop.
    for (int c = 0; c < 768; ++c)
      level[c] = static_cast<uint8_t>(
          Palette[c] + RoundHalfAway(k * (target[c] - Palette[c]) / 16.0));
    SetPalette(level);
    DosDelay(1);
  }
  std::memcpy(Palette, target, sizeof target);
}

std::string IntToText(int16_t n) { return std::to_string(n); }

std::string LongToText(int32_t n) { return std::to_string(n); }

// Takes leading spaces, one optional sign and then digits alone. Anything else, or a number
// outside 16 bits, gives 0, which a caller cannot tell from a typed 0.
int16_t TextToInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+'))
    negative = text[i++] == '-';
  if (i == text.size()) return 0;
  int32_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    value = value * 10 + (text[i] - '0');
    // Stopping here keeps value far from overflowing. 32768 itself must pass, since with a minus
    // sign it is valid; the check after the sign turns away the positive one.
    if (value > 32768) return 0;
  }
  if (negative) value = -value;
  if (value > 32767) return 0;
  return static_cast<int16_t>(value);
}

std::string FormatScore(int32_t n) {
  std::string t = LongToText(n);
  // The length is taken before any comma goes in, so both tests count the original characters.
  // 1234 stays bare, 12345 becomes 12,345, and 1234567 becomes 1234,567 and then 1,234,567.
  size_t length = t.size();
  if (length > 4) t.insert(t.size() - 3, 1, ',');
  if (length > 6) t.insert(t.size() - 7, 1, ',');
  return t;
}

// Compares before subtracting, because a byte would wrap: 3 less 5 gives 0 here, not 254.
void DecreaseClamped(uint8_t& v, uint8_t n) { v = n < v ? v - n : 0; }
