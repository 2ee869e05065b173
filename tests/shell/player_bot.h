// A player for the headless machine: it looks at the screen (video memory
// and the colours shown), knows what the briefing and the data files on the
// disk tell any player, and answers with the mouse and the keys as a person
// would, through the machine's own input. It walks the menus,
// clicks through stories, briefings and tallies, plays the missions, types
// its name into the Hall of Fame and writes down every screen it saw.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum class Screen {
  Unknown,     // title, credits, a black screen between two others
  MainMenu,
  Story,
  Briefing,
  Mission,
  Pause,
  Tally,
  Victory,
  NameEntry,
  HallOfFame,
};
const char* ScreenName(Screen s);

// What the player was told to do.
struct BotPlan {
  std::vector<uint8_t> menuChoices;  // main-menu items, one per visit
  uint8_t saveAfter = 0;    // answer "Save Game?" with Y after this mission
  uint8_t quitIn = 0;       // leave this mission through the pause box, once
  uint8_t idleFrom = 0;     // from this mission on, play nothing (0: never)
  std::string name;         // typed into the Hall of Fame
};

// One screen as the player saw it, from its first look to the next screen.
struct Sighting {
  Screen screen = Screen::Unknown;
  uint8_t mission = 0;  // the campaign's mission it belongs to; 0 none
  uint64_t fromMs = 0, toMs = 0;
  int32_t scoreIn = 0, scoreOut = 0;  // Score at the first and last look (referee)
  std::vector<uint8_t> first;  // video memory at the first look
  std::vector<uint8_t> acted;  // ... when the player first answered it
  // Tallies: what the game handed to the tally (referee), and what the
  // player did.
  uint16_t points = 0, bonus = 0;
  uint16_t performance = 0;
  bool lost = false;         // the taller red box
  bool saveOffered = false;  // the "Save Game?" box was up
  bool answeredYes = false;
  std::string savedFile;     // TRV.SAV as the tally left it, after a Y
  std::vector<uint8_t> dac;    // the colours shown then (tallies)
  // Missions: the kind byte of the mission whose screen came up (0 for none
  // the player knows), and the shots, Patriots or dives it gave it.
  uint8_t kind = 0;
  int actions = 0;
  // The main menu: free heap while it is up (referee).
  uint32_t heapFree = 0;
};

// What the game itself holds while a screen is up, written into the log by
// the test that watches the player; the player never reads it.
struct Referee {
  std::function<void(Sighting&)> entered;  // at the first look
  std::function<void(Sighting&)> looked;   // at every look
};

// Screens are told apart by a few pixels of the pictures behind them.
struct PictureFingerprint {
  Screen screen;
  std::vector<uint8_t> pixels;  // the picture's pixels at the sample points
};

class PlayerBot {
 public:
  // The code the run ends with when the game no longer moves on.
  static constexpr int kStuck = 99;
  PlayerBot(BotPlan plan, std::vector<PictureFingerprint> pictures, Referee referee = {});
  ~PlayerBot();
  PlayerBot(const PlayerBot&) = delete;
  PlayerBot& operator=(const PlayerBot&) = delete;

  const std::vector<Sighting>& Log() const { return log_; }
  // The mission kinds it can play; others it clicks through.
  static bool Knows(uint8_t kind);
  // Where the fingerprints sample a picture (320 x 200 frame offsets).
  static const std::vector<int>& SamplePoints();

 private:
  struct Eyes;  // what it has made out of the mission in play
  void Tick(uint64_t now);
  Screen Look();
  void Enter(Screen s, uint64_t now);
  void Answer(uint64_t now);
  bool QuitNow(uint64_t now);
  void Press(uint64_t now, uint64_t holdMs);  // 0: the caller lets go
  static void Key(uint8_t ascii);
  void Click(uint64_t now);
  uint8_t KindPlayed() const;  // of the mission on the screen, 0 none
  void PlayFrames(uint64_t now);
  void PlayScud(uint64_t now);
  void PlayTank(uint64_t now);
  void PlayTomahawk(uint64_t now);
  void PlayCombat(uint64_t now);
  void MainMenu(uint64_t now);
  void TypeName(uint64_t now);
  void AnswerTally(uint64_t now);
  void Snapshot(std::vector<uint8_t>& into) const;

  BotPlan plan_;
  std::vector<PictureFingerprint> pictures_;
  Referee referee_;
  std::vector<Sighting> log_;
  Screen screen_ = Screen::Unknown;
  uint64_t enteredMs_ = 0;
  // Mouse button: pressed at, released at; the next action waits for both.
  bool buttonDown_ = false;
  uint64_t pressedMs_ = 0, releasedMs_ = 0, releaseAtMs_ = 0;
  bool acted_ = false;
  bool moved_ = false;
  uint64_t movedMs_ = 0;
  uint32_t tallyLook_ = 0;  // the tally box as last seen, while it counts over
  uint64_t tallyMovedMs_ = 0, tallyLookedMs_ = 0, answeredMs_ = 0, offerSeenMs_ = 0;
  int answers_ = 0;  // clicks or keys given to the current screen
  size_t menuVisit_ = 0;
  uint8_t nextMission_ = 1, currentMission_ = 0, lastSaved_ = 1;
  bool tallyDone_ = false;  // the current mission's tally has been seen
  bool quitDone_ = false;
  bool pauseAsked_ = false;
  size_t typed_ = 0;
  int mouseX_ = 0, mouseY_ = 0;  // where it last put the mouse

  // Mission play: frames are the clock's ticks, as the paced missions run.
  uint64_t missionMs_ = 0;
  uint32_t frameTick_ = 0;
  uint64_t frameSeenMs_ = 0;
  bool framePlanned_ = true;
  uint32_t frames_ = 0;
  std::unique_ptr<Eyes> eyes_;
};
