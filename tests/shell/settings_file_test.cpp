// TRV.SAV: what the first run writes, what later runs read, and what the
// writers keep of each other's fields.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "globals.h"
#include "input_sound/sound_driver.h"
#include "platform/backend/headless.h"
#include "services/exit.h"
#include "services/fixture.h"
#include "memory/allocation.h"
#include "services/tally.h"
#include "platform/dos/dosfile.h"
#include "shell/settings.h"
#include "support/full_disk.h"
#include "support/unprivileged.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes FileBytes(const std::string& name) {
  std::string s = ReadWholeFile(name);
  return Bytes(s.begin(), s.end());
}

void WriteBytes(const std::string& name, const Bytes& bytes) {
  std::ofstream(name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

class SettingsFileTest : public ServicesTest {
 protected:
  // LoadSettings under a script, with the card InitSound would have found.
  int Load(const std::string& script, uint8_t card) {
    Restart({script + "\nwait 100\n"});
    ResetGameState();
    SoundCard = card;
    return ExitCodeOf(LoadSettings);
  }
};

TEST_F(SettingsFileTest, FirstRunAsksOnlyTheBloodlessQuestionWithoutABlaster) {
  for (uint8_t card : {0, 1}) {
    std::remove("TRV.SAV");
    ASSERT_EQ(Load("key y", card), -1);
    EXPECT_EQ(FileBytes("TRV.SAV"), (Bytes{0, 0, 0, 0, 1, 1, 0, 1, 7, 8, 1}));
    const std::string screen = TextScreen();
    EXPECT_NE(screen.find("Torvane - One Time Installation\n\n"
                          "To reset the choices made below, simple delete the file: TRV.SAV"),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find("         You may play this game in a \"bloodless\" mode in which the\n"),
              std::string::npos);
    EXPECT_NE(screen.find("         Run in bloodless mode? [Y/N]"), std::string::npos);
    EXPECT_EQ(screen.find("Warning: This software detects"), std::string::npos);
    EXPECT_TRUE(BloodlessMode);
    EXPECT_EQ(EffectsMode, 0);
  }
}

TEST_F(SettingsFileTest, FirstRunWithABlasterShowsBothWarnings) {
  ASSERT_EQ(Load("key n\nwait 50\nkey x\nwait 50\nkey space", 2), -1);
  EXPECT_EQ(FileBytes("TRV.SAV"), (Bytes{0, 0, 0, 0, 1, 1, 2, 1, 7, 8, 0}));
  EXPECT_NE(TextScreen().find("         Soundblaster 16 card.  If you experience a lock-up, go into the"),
            std::string::npos);
  EXPECT_EQ(EffectsMode, 2);
  EXPECT_FALSE(BloodlessMode);

  // Stopped at the second warning: the first warning was shown, and no
  // half-made TRV.SAV is left behind to skip the questions next time.
  std::remove("TRV.SAV");
  EXPECT_EQ(Load("key n\nwait 50\nkey x", 2), 0);
  EXPECT_NE(TextScreen().find("GAME SETTINGS MENU and and set"), std::string::npos);
  EXPECT_FALSE(FileExists("TRV.SAV"));
}

TEST_F(SettingsFileTest, OnlyYesInEitherCaseMeansBloodless) {
  struct Case {
    const char* key;
    uint8_t stored;
  } cases[] = {{"Y", 1}, {"y", 1}, {"N", 0}, {"enter", 0}, {"alt-y", 0}, {"1", 0}};
  for (const auto& c : cases) {
    std::remove("TRV.SAV");
    ASSERT_EQ(Load(std::string("key ") + c.key, 0), -1) << c.key;
    EXPECT_EQ(FileBytes("TRV.SAV").at(10), c.stored) << c.key;
  }
}

TEST_F(SettingsFileTest, LaterRunsTakeTheSettingsFromTheFile) {
  WriteBytes("TRV.SAV", {0x39, 0x30, 0, 0, 7, 0, 1, 3, 12, 4, 1});
  ASSERT_EQ(Load("", 2), -1);
  EXPECT_EQ(TextScreen(), "");  // no installation
  EXPECT_EQ(MusicOn, 0);
  EXPECT_EQ(EffectsMode, 1);
  EXPECT_EQ(Difficulty, 3);
  EXPECT_EQ(MusicVolume, 12);
  EXPECT_EQ(EffectsVolume, 4);
  EXPECT_TRUE(BloodlessMode);
  EXPECT_EQ(SaveRecord.savedScore, 12345);
  EXPECT_EQ(SaveRecord.savedMission, 7);
  // Both volumes go to the driver as one byte, left level high.
  bool music = false, effects = false;
  for (const auto& call : SoundServiceLog()) {
    music |= call.function == kSndMusicVolume && call.bx == 0xCC;
    effects |= call.function == kSndEffectsVolume && call.bx == 0x44;
  }
  EXPECT_TRUE(music && effects);
}

TEST_F(SettingsFileTest, DamagedFilesKeepWhatIsGoodAndBringTheRestIntoRange) {
  struct Case {
    Bytes file;
    uint8_t musicOn, effectsMode, difficulty, musicVolume, effectsVolume;
    uint8_t savedMission;
  } cases[] = {
      // Cut after the saved game: the settings keep their defaults.
      {{0x10, 0x27, 0, 0, 9}, 1, 0, 1, 7, 8, 9},
      // Cut inside the settings: what is there counts.
      {{0, 0, 0, 0, 3, 0, 0, 2}, 0, 0, 2, 7, 8, 3},
      // The saved campaign is not the settings' to mend.
      {{0, 0, 0, 0, 200, 9, 7, 9, 99, 16, 1}, 1, 2, 3, 15, 15, 200},
      {{0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0}, 1, 2, 0, 0, 0, 0},
      {{}, 1, 0, 1, 7, 8, 1},
  };
  for (const auto& c : cases) {
    WriteBytes("TRV.SAV", c.file);
    ASSERT_EQ(Load("", 0), -1);
    SCOPED_TRACE(c.file.size());
    EXPECT_EQ(TextScreen(), "");  // a damaged file is no first run
    EXPECT_EQ(MusicOn, c.musicOn);
    EXPECT_EQ(EffectsMode, c.effectsMode);
    EXPECT_EQ(Difficulty, c.difficulty);
    EXPECT_EQ(MusicVolume, c.musicVolume);
    EXPECT_EQ(EffectsVolume, c.effectsVolume);
    EXPECT_EQ(SaveRecord.savedMission, c.savedMission);
  }
  // The saved score of a short file survives as far as it goes.
  WriteBytes("TRV.SAV", {0x10, 0x27, 0, 0, 9});
  Load("", 0);
  EXPECT_EQ(SaveRecord.savedScore, 10000);
}

TEST_F(SettingsFileTest, SaveSettingsKeepsTheSavedGameAndTheBloodlessChoice) {
  WriteBytes("TRV.SAV", {0x39, 0x30, 0, 0, 7, 1, 2, 1, 7, 8, 1});
  ASSERT_EQ(Load("", 2), -1);
  // Meanwhile the game was saved by a second copy of the record...
  WriteBytes("TRV.SAV", {0x40, 0x42, 0x0F, 0, 21, 1, 2, 1, 7, 8, 1});
  MusicOn = 0;
  EffectsMode = 1;
  Difficulty = 3;
  MusicVolume = 15;
  EffectsVolume = 2;
  SaveSettings();
  EXPECT_EQ(FileBytes("TRV.SAV"), (Bytes{0x40, 0x42, 0x0F, 0, 21, 0, 1, 3, 15, 2, 1}));

  // Without a file the record in memory is written as it stands.
  std::remove("TRV.SAV");
  Difficulty = 0;
  SaveSettings();
  EXPECT_EQ(FileBytes("TRV.SAV"), (Bytes{0x40, 0x42, 0x0F, 0, 21, 0, 1, 0, 15, 2, 1}));
}

// Any bloodless byte but 0 is the bloodless choice, as any music byte but 0
// is music; the exit writes it back as the installation would have, and
// the saved campaign's five bytes exactly as they were.
TEST_F(SettingsFileTest, ExitKeepsTheSavedCampaignAndReadsAnyBloodlessByteButZeroAsOn) {
  struct Case {
    uint8_t mission, bloodless;
    bool on;
  } cases[] = {{0, 0, false}, {39, 1, true}, {40, 3, true}, {200, 0x81, true}, {255, 0xFF, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.bloodless));
    WriteBytes("TRV.SAV", {0x39, 0x30, 0, 0, c.mission, 1, 2, 1, 7, 8, c.bloodless});
    ASSERT_EQ(Load("", 2), -1);
    EXPECT_EQ(BloodlessMode, c.on);
    SaveSettings();
    EXPECT_EQ(FileBytes("TRV.SAV"),
              (Bytes{0x39, 0x30, 0, 0, c.mission, 1, 2, 1, 7, 8, uint8_t(c.on ? 1 : 0)}));
  }
}

TEST_F(SettingsFileTest, SaveGameWritesScoreAndMissionOverTheRecord) {
  WriteBytes("TRV.SAV", {0, 0, 0, 0, 1, 1, 2, 2, 9, 10, 0});
  ASSERT_EQ(Load("", 2), -1);
  MusicVolume = 3;  // a live change reaches the file only at exit
  Score = 98765;
  SaveGame(12);
  EXPECT_EQ(FileBytes("TRV.SAV"), (Bytes{0xCD, 0x81, 0x01, 0, 12, 1, 2, 2, 9, 10, 0}));
}

// A disk too full for the new record keeps the old one whole, and the game
// goes on: a save that cannot be written is no reason to stop playing.
TEST_F(SettingsFileTest, AFullDiskKeepsTheOldRecord) {
  const Bytes old = {0, 0, 0, 0, 1, 1, 2, 2, 9, 10, 0};
  WriteBytes("TRV.SAV", old);
  // The key sends away the notice that says the game was not saved.
  ASSERT_EQ(Load("wait 5000\nkey space", 2), -1);
  Score = 98765;
  int code;
  {
    FullDisk disk(0);
    ASSERT_TRUE(disk.ok());
    code = ExitCodeOf([] { SaveGame(12); });
  }
  EXPECT_EQ(code, -1);
  EXPECT_EQ(FileBytes("TRV.SAV"), old);
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(Dir()))
    entries += e.path().filename().string().rfind("TRV.SAV", 0) == 0;
  EXPECT_EQ(entries, 1) << "a temporary file was left behind";
}

// Only a first run installs. A TRV.SAV that is there but cannot be read
// (or is no file at all) is played with the default settings, asks no
// question, hangs nothing, and is never replaced: not at the exit, not by
// a saved game.
TEST_F(SettingsFileTest, ASaveThatCannotBeReadIsPlayedWithDefaultsAndKept) {
  const Bytes old = {0x10, 0x27, 0, 0, 9, 0, 0, 3, 2, 3, 1};
  struct Case {
    const char* name;
    std::function<void()> make;
  } cases[] = {
      {"unreadable", [&] { WriteBytes("TRV.SAV", old); chmod("TRV.SAV", 0); }},
      {"directory", [] { std::filesystem::create_directory("TRV.SAV"); }},
      {"fifo", [] { mkfifo("TRV.SAV", 0644); }},
      {"dangling link", [] { std::filesystem::create_symlink("gone/TRV.SAV", "TRV.SAV"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all("TRV.SAV");
    c.make();
    struct stat before;
    ASSERT_EQ(lstat("TRV.SAV", &before), 0);
    EXPECT_EQ(RunUnprivileged([&] {
                EXPECT_EQ(Load("wait 5000\nkey space", 2), -1);
                EXPECT_EQ(TextScreen().find("One Time Installation"), std::string::npos);
                EXPECT_EQ(MusicVolume, 7);
                EXPECT_EQ(Difficulty, 1);
                EXPECT_FALSE(BloodlessMode);
                MusicVolume = 15;
                Score = 99999;
                EXPECT_EQ(ExitCodeOf([] { SaveGame(20); }), -1);
                EXPECT_EQ(ExitCodeOf(SaveSettings), -1);
              }),
              0);
    struct stat after;
    ASSERT_EQ(lstat("TRV.SAV", &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    if (S_ISREG(after.st_mode)) {
      chmod("TRV.SAV", 0644);
      EXPECT_EQ(FileBytes("TRV.SAV"), old);
    }
    EXPECT_FALSE(std::filesystem::exists("gone"));
  }
}

}  // namespace
