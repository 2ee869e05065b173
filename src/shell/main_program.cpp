// The entry point: the data-file check, the resident blocks, the command
// line and the main loop that hands the player from screen to screen.
#include <string>
#include <vector>

#include "frontend/menu_layout.h"
#include "frontend/screens.h"
#include "globals.h"
#include "graphics/display.h"
#include "data/sprite_tables.h"
#include "input_sound/input.h"
#include "input_sound/sound.h"
#include "data/missions.h"
#include "platform/dos/dosfile.h"
#include "platform/machine.h"
#include "platform/dos/memory.h"
#include "platform/dos/video.h"
#include "memory/allocation.h"
#include "services/saved_game.h"
#include "services/exit.h"
#include "services/tally.h"
#include "data/data_files.h"
#include "shell/settings.h"
#include "shell/shell.h"

namespace {

constexpr int kArgumentLength = 24;
constexpr int16_t kHighestFreeWarp = 35;

[[noreturn]] void StopWithMessage(const std::string& text) {
  TextWriteLine(text.c_str());
  MachineExit(0);
}

void ReadFileBlock(DosFile& f, uint8_t* block, uint32_t bytes) {
  FileRead(f, block, bytes);  // checked by the run time
}

}  // namespace

void CheckDataFile(const std::string& name, uint32_t expectedSize) {
  // The game's message names the file; the terminal also gets the cause,
  // for a file that is there but is no file the game can read.
  if (!FileExists(name)) {
    if (FilePresent(name)) MachineNote(name + ": " + FileUnreadableCause(name));
    StopWithMessage("Error - File not found (" + name + ")");
  }
  DosFile f;
  FileReset(f, name);
  int64_t size = FileSizeOf(f);
  FileClose(f);
  if (size == static_cast<int64_t>(expectedSize)) return;
  MachineNote(name + ": " + std::to_string(size) + " bytes where " + std::to_string(expectedSize) +
              " are expected");
  StopWithMessage("Error - Incorrect file version (" + name + ")");
}

// A data set of another version is better stopped here than half-way
// through a mission's load.
void CheckDataFiles() {
  for (const DataFileSize& file : kDataFiles) CheckDataFile(file.name, file.size);
}

void ReadCommandLine(const std::vector<std::string>& args) {
  bool unlocked = false;  // only warps read after the word are lifted
  for (const std::string& whole : args) {
    std::string arg = whole.substr(0, kArgumentLength);
    if (arg.size() >= 2 && arg[0] == '/' && arg[1] == 'S') {
      std::string word = arg.substr(1);
      if (word == "Sorrel" || word == "Sitka") unlocked = true;
    } else if (arg.size() >= 2 && arg[0] == '/' && arg[1] >= '0' && arg[1] <= '9') {
      WarpLevel = TextToInt(arg.substr(1));
      if (WarpLevel > kHighestFreeWarp && !unlocked)
        FatalError("Warping only allowed on levels 1-35!");
      if (WarpLevel < 1 || WarpLevel > kMissionCount) WarpLevel = 0;
    } else if (!arg.empty() && (arg[0] == 'M' || arg[0] == 'm')) {
      MemoryReport = true;
    }
  }
}

void ReserveResidentBlocks() {
  for (const ResidentBlock& r : ResidentBlocks) AllocChecked(*r.block, r.size);
}

void ReadResidentBlocks() {
  DosFile f;
  FileReset(f, "TRV.DAT");
  // The blocks lie one after another, as the data set's tables place them.
  ReadFileBlock(f, BasePalette, kBasePaletteBytes);
  ReadFileBlock(f, Font, kFontBlockBytes);
  ReadFileBlock(f, PointerSprite, kPointerBytes);
  ReadFileBlock(f, MarkerSprite, kMarkerBytes);
  ReadFileBlock(f, FlagSprite, kFlagBytes);
  ReadFileBlock(f, IconSheet, kIconSheetBytes);
  FileClose(f);

  FileReset(f, "TRVI.DAT");
  ReadFileBlock(f, SpriteBank1, kSpriteBank1Bytes);
  ReadFileBlock(f, SpriteBank2, kSpriteBank2Bytes);
  FileClose(f);
}

void InitGame() {
  RequireMouse();
  SeedRandom();
  ReserveResidentBlocks();
  ReadResidentBlocks();

  InitSound();
  // The sound driver runs from here on; a window closed before the settings
  // exist (the installation question) still stops it, but saves nothing.
  MachineSetCloseHandler([] { FatalError(""); });

  WarpLevel = 0;
  PracticeFlag = false;
  MemoryReport = false;
  BloodlessMode = false;
  ReadCommandLine(MachineArgs());

  LoadSettings();
  // From here on the settings and the resident blocks exist, so a closed
  // window can leave the way Alt-X does and keep the player's settings.
  MachineSetCloseHandler(ExitGame);

  SetGraphicsMode();
  LoadSong(1);
  PlaySong();
}

void MainProgram() {
  ResetGlobalData();
  ResetLowestMemory();
  // Ctrl-Break never reaches the game: the machine has no break check.
  CheckDataFiles();
  // A run killed while writing left its new file unfinished beside the old.
  for (const char* own : {kSaveFile, "TRV.SCR", "SCREEN.VGA"}) FilesRemoveStale(own);
  MemoryAtStart = HeapFreeBytes();
  InitGame();

  DemoFlag = true;
  ShowTitle();
  FlushKeyboard();
  ShowCredits();

  uint8_t choice;
  do {
    if (DemoFlag) AttractMode();
    if (WarpLevel > 0) {
      StartMission = static_cast<uint8_t>(WarpLevel);
      NeverLoaded = false;
      RunCampaign(StartMission);
      ExitGame();
    }
    MainMenu();
    NeverLoaded = false;
    // The practice menu reuses MenuChoice, so keep the main menu's answer.
    choice = MenuChoice;
    switch (choice) {
      case MenuNewCampaign: RunCampaign(1); break;
      case MenuPractice: RunPractice(); break;
      case MenuResume: ResumeSavedGame(); break;
      case MenuHelp: HelpTutorial(); break;
      case MenuSettings: SettingsMenu(); break;
      case MenuHallOfFame: ShowHallOfFame(45); break;
      default: break;  // timed out: attract mode follows; or leave
    }
  } while (choice != MenuExit);
  ExitGame();
}
