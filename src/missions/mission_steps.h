// The steps every mission kind takes the same way. Each mission calls them
// in its own order; where a kind does a step differently it keeps its own.
#pragma once
#include <cstdint>

// Song ((mission + 1) mod 4) + 1, unless attract mode keeps the music on.
void StartMissionSong(uint8_t mission);

// One frame, then the pause check, for as long as the status is Playing.
void PlayFramesWhilePlaying(void (*frame)());

// Waits for the next change of the twentieths clock from last and keeps the
// new reading in last; phase turns over on each reading that is a multiple
// of every (1: on every frame). Returns the reading.
uint8_t WaitNextTwentieth(uint8_t& last, bool& phase, uint8_t every);

// The status bars' colours: the steel ramp of the boxes and the bars' inks,
// as every mission's palette holds them.
namespace bar_colour {
constexpr uint8_t kSteelDark = 23, kSteel = 25, kSteelLight = 28;
constexpr uint8_t kRed = 52, kDeepRed = 53, kGreen = 77, kBrightGreen = 79, kYellow = 117;
constexpr uint8_t kNoFrame = 0;  // a bar whose frame stays as it was drawn
}  // namespace bar_colour

// A status bar's frame, bounds inclusive; the bar fills its inside.
struct StatusBarBox {
  int16_t x1, y1, x2, y2;
};
struct StatusBarInks {
  uint8_t fill, empty, frame;  // frame: bar_colour::kNoFrame leaves it alone
};
// The bar inside box: length + 1 columns of fill from the left (none for a
// length of 0 or less; never past the box), the rest empty; then the frame.
void DrawStatusBar(const StatusBarBox& box, int16_t length, const StatusBarInks& inks);

// The attract-mode rule a demonstration's frame ends with: the idle time-out
// ends the demonstration and attract mode goes on; a click or a key ends it
// and attract mode with it. The key stays waiting for the pause check.
void CheckDemoEnd();

// 100 * part / whole, rounded halves away from zero; 0 for no whole.
int16_t PercentOf(int32_t part, int32_t whole);
// (performance - 50) * 50 from 50 % up, times the campaign's stage factor
// ((mission - 1) div 5) + 1, in 16 bits.
uint16_t MissionBonusFor(int16_t performance, uint8_t mission);

// The end every mission shares: unless the player quit or attract mode
// runs, settle (which sets Performance, MissionPoints and TallyCounters),
// the bonus and the tally of the mission's kind; then the fade-out, and
// DemoFlag lowered unless attract mode runs.
void EndMission(uint8_t mission, void (*settle)(uint8_t mission));

// The kind's attract-mode caption, drawn into dest (a 320 x 200 frame).
void DrawAttractCaption(uint8_t kind, uint8_t* dest);

// One block of a mission's data file: reserved with size bytes, filled
// with read bytes from offset at.
struct MissionBlock {
  uint8_t** block;
  uint16_t size;
  uint16_t read;
  uint32_t at;
};
// Reserves each block in turn (AllocChecked) and reads it from file.
void ReadMissionBlocks(const char* file, const MissionBlock* blocks, int count);
// Frees the blocks, the last reserved first.
void FreeMissionBlocks(const MissionBlock* blocks, int count);
// Reads bytes from offset at of file into dest (a mission's layout record).
void ReadMissionBytes(const char* file, uint32_t at, uint8_t* dest, uint16_t bytes);
