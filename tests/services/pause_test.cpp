// The pause box and the screenshot, driven by keys during a mission frame.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "globals.h"
#include "graphics/display.h"
#include "platform/backend/headless.h"
#include "platform/dos/video.h"
#include "services/fixture.h"
#include "services/pause.h"
#include "platform/dos/dosfile.h"
#include "support/full_disk.h"
#include "support/game_dir.h"

namespace {

class PauseTest : public ServicesTest {
 protected:
  // One call of CheckPause with these keys waiting or arriving; the screen
  // shows a pattern the box must not leave a trace on.
  int Check(const std::string& script) {
    RestartWithTinyFont({script + "\nwait 100\n"});
    SetGraphicsMode();
    for (int i = 0; i < 64000; ++i) VideoMemory()[i] = static_cast<uint8_t>(i * 7 / 320);
    for (int c = 0; c < 768; ++c) Palette[c] = static_cast<uint8_t>(c % 61);
    before_.assign(VideoMemory(), VideoMemory() + 64000);
    return ExitCodeOf(CheckPause);
  }
  bool ScreenAsBefore() const {
    return std::memcmp(VideoMemory(), before_.data(), 64000) == 0;
  }
  std::vector<uint8_t> before_;
};

TEST_F(PauseTest, NoKeyNoPause) {
  EXPECT_EQ(Check(""), -1);
  EXPECT_EQ(PauseKey, ' ');
  EXPECT_TRUE(ScreenAsBefore());
}

TEST_F(PauseTest, TheBoxWaitsForTheNextKey) {
  // The script ends while the box waits: the screen still shows it.
  EXPECT_EQ(Check("key p"), 0);
  EXPECT_EQ(Pixel(60, 60), 27);
  EXPECT_EQ(Pixel(259, 109), 27);
  EXPECT_EQ(Pixel(61, 108), 26);
  EXPECT_EQ(Pixel(257, 62), 25);
  EXPECT_EQ(Pixel(63, 63), 23);
  EXPECT_EQ(Pixel(256, 106), 23);
  EXPECT_EQ(Pixel(59, 60), before_[60 * 320 + 59]);
  EXPECT_EQ(TextAt(72, 65, 23), "Game Pause:");
  EXPECT_EQ(TextAt(82, 75, 23), "Esc - Quit, Go to Menu");
  EXPECT_EQ(TextAt(82, 85, 23), "Alt-X - Exit to DOS");
  EXPECT_EQ(TextAt(82, 95, 23), "Other - Resume Play");
}

TEST_F(PauseTest, KeysInTheBox) {
  struct Case {
    const char* script;
    uint8_t status;
    uint8_t pauseKey;
  } cases[] = {
      {"key p\nwait 500\nkey esc", Quit, 'p'},
      {"key esc\nwait 500\nkey esc", Quit, 27},
      {"key p\nwait 500\nkey space", Playing, 'p'},
      {"key esc\nwait 500\nkey p", Playing, 27},
      {"key p\nwait 500\nkey up", Playing, 'p'},
      {"key up", Playing, 0},  // an extended key during play does nothing
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Check(c.script), -1) << c.script;
    EXPECT_EQ(CampaignStatus, c.status) << c.script;
    EXPECT_EQ(PauseKey, c.pauseKey) << c.script;
    EXPECT_TRUE(ScreenAsBefore()) << c.script;
  }
}

TEST_F(PauseTest, AltXLeavesTheGameFromPlayOrFromTheBox) {
  for (const char* script : {"key alt-x", "key p\nwait 500\nkey alt-x"}) {
    std::remove("TRV.SAV");
    EXPECT_EQ(Check(script), 0) << script;
    EXPECT_EQ(BiosVideoMode(), 3) << script;
    EXPECT_TRUE(FileExists("TRV.SAV")) << script;  // the settings were saved
  }
}

TEST_F(PauseTest, SSavesTheScreenWithoutTheBoxThenPauses) {
  EXPECT_EQ(Check("key s\nwait 500\nkey space"), -1);
  const std::string shot = ReadWholeFile("SCREEN.VGA");
  ASSERT_EQ(shot.size(), 64774u);
  EXPECT_EQ(uint8_t(shot[0]) | uint8_t(shot[1]) << 8, 319);
  EXPECT_EQ(uint8_t(shot[2]) | uint8_t(shot[3]) << 8, 199);
  EXPECT_EQ(0, std::memcmp(shot.data() + 4, before_.data(), 64000));
  EXPECT_EQ(0, std::memcmp(shot.data() + 64006, Palette, 768));
  EXPECT_TRUE(ScreenAsBefore());
  EXPECT_EQ(CampaignStatus, Playing);

  // A second shot replaces the first; S in the box is just a key.
  Check("key S\nwait 500\nkey s");
  VideoMemory()[0] = 99;
  const std::string again = ReadWholeFile("SCREEN.VGA");
  ASSERT_EQ(again.size(), 64774u);
  EXPECT_EQ(0, std::memcmp(again.data() + 4, before_.data(), 64000));
}

// A screenshot is never worth the campaign: without the memory for its
// copy, or with a full disk, S takes no picture, the old SCREEN.VGA stays,
// and the pause box comes up as for any key.
TEST_F(PauseTest, AScreenshotThatCannotBeTakenIsSkipped) {
  std::ofstream("SCREEN.VGA", std::ios::binary) << "earlier shot";
  struct Case {
    const char* name;
    uint32_t heap;
    rlim_t disk;
  } cases[] = {{"little memory", 40000, RLIM_INFINITY}, {"full disk", 0, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWithTinyFont({"key s\nwait 500\nshot box.png\nkey space\nwait 100\n", "", -1, c.heap});
    SetGraphicsMode();
    for (int i = 0; i < 64000; ++i) VideoMemory()[i] = static_cast<uint8_t>(i * 7 / 320);
    before_.assign(VideoMemory(), VideoMemory() + 64000);
    CampaignStatus = Playing;
    int code;
    {
      FullDisk disk(c.disk);
      code = ExitCodeOf(CheckPause);
    }
    EXPECT_EQ(code, -1);
    EXPECT_EQ(ReadWholeFile("SCREEN.VGA"), "earlier shot");
    EXPECT_TRUE(ScreenAsBefore());
    EXPECT_EQ(CampaignStatus, Playing);
    EXPECT_EQ(PauseKey, 's');
  }
}

}  // namespace

// A window closed (here: the script ending) while the pause box is up leaves
// through the normal exit; the sanitized game must end cleanly, nothing held.
TEST(PauseExit, ClosingWhileTheBoxIsUpEndsCleanly) {
  const std::string script =
      "wait 300\nkey n\nwait 1000\nkey Space\nwait 1000\nkey Space\n"
      "wait 1000\nkey Space\nwait 1000\nmove 100 64\nclick left\nwait 2000\n"
      "move 100 150\nclick left\nwait 2000\nclick left\nwait 2000\n"
      "key x\nwait 500\n";
  std::string out;
  EXPECT_EQ(RunTorvane({}, script, &out), 0) << out;
}
