// A mission set up on the headless machine with the real data set: the
// resident blocks loaded and a Sound Blaster present, so that effects reach
// the sound service's log. Each kind's fixture derives from MissionTest and
// says how its mission is set up and freed.
#pragma once
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "support/game_dir.h"

// Attract mode ended by the player or by the idle timer.
struct AttractCase {
  const char* name;
  const char* script;  // what the player does while the demonstration runs
  bool demoFlagAfter;
  double minSeconds, maxSeconds;
  uint8_t pauseKey;  // the key the pause check read, space for none
};
inline void PrintTo(const AttractCase& c, std::ostream* os) { *os << c.name; }

class MissionTest : public GameDirTest {
 protected:
  // The difficulty the game state starts at, and the mission Start() sets up.
  MissionTest(uint8_t difficulty, uint8_t defaultMission)
      : difficulty_(difficulty), defaultMission_(defaultMission) {}

  HeadlessOptions Options() const override;
  void SetUp() override;
  void TearDown() override;
  // Game state as a mission finds it, the resident blocks read, and the
  // sound card started (again after a Restart).
  void SetUpGame();
  // The machine restarted to play this script, then SetUpGame.
  void RestartWithScript(const std::string& script);

  // StartMission for mission m (the default one without); FreeMission runs
  // at the end of the test or at Finish, once.
  void Start() { Start(defaultMission_); }
  void Start(uint8_t mission);
  void Finish();
  virtual void StartMission(uint8_t mission) = 0;
  virtual void FreeMission() = 0;

  // Times effect n went to the sound card since the log was cleared.
  static int EffectsPlayed(int n);
  // Times any effect went to the sound card since the log was cleared.
  static int AnyEffects();
  static uint8_t Screen(int x, int y);
  // Writes a solid w x h run-list sprite of one colour at p, its top on
  // sprite row firstRow (w * h + 3 h + 3 bytes).
  static void PutBlockSprite(uint8_t* p, int w, int h, uint8_t colour, int firstRow = 0);

  // Every tally counter at -7, so that a tally shows.
  static void MarkTally();
  // What a mission quit from the pause box leaves: Quit, every byte it
  // reserved given back, no tally, DemoFlag lowered and the screen faded
  // out.
  static void ExpectQuitLeavesNoTrace(uint32_t freeBefore);
  // The machine restarted to play script (then a long wait) in attract
  // mode: DemoFlag raised, the idle limit set and the tally marked.
  void SetUpAttract(const std::string& script, uint8_t idleLimit = 12);
  // Virtual seconds that run took.
  static double SecondsTaken(const std::function<void()>& run);
  // An attract run that ended as c says, after seconds, with no tally.
  static void ExpectAttractEnded(const AttractCase& c, double seconds);

  bool started_ = false;

 private:
  uint8_t difficulty_;
  uint8_t defaultMission_;
};
