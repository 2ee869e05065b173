// screen2png: a SCREEN.VGA the game wrote becomes the picture the player
// saw; anything else is refused without a picture.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "globals.h"
#include "graphics/display.h"
#include "platform/backend/headless.h"
#include "platform/dos/video.h"
#include "services/fixture.h"
#include "services/pause.h"
#include "screen_vga.h"

namespace {

// Runs the built converter as a child process on files in the working directory and judges it by
// exit status, messages and the files left behind. A good screenshot must give the same RGB bytes
// as the emulated screen. A refusal must exit with 1, and the inputs checked afterwards must be
// unchanged.
class Screen2Png : public ServicesTest {};

// The arguments go through the shell unquoted, so one string can carry both input and output
// names. An end without a normal exit gives -1, which no test takes for a refusal.
int Convert(const std::string& args) {
  const int status = std::system((std::string(SCREEN2PNG_BINARY) + " " + args + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(Screen2Png, TheScreenshotBecomesThePictureOnTheScreen) {
  SetGraphicsMode();
  for (int i = 0; i < 64000; ++i) VideoMemory()[i] = static_cast<uint8_t>((i / 320) ^ (i % 320));
  // The remainder keeps each component within the 0..63 of a VGA palette: c = 13 gives 65 % 64 =
  // 1.
  for (int c = 0; c < 768; ++c) Palette[c] = static_cast<uint8_t>((c * 5) % 64);
  SetPalette(Palette);
  SaveScreenshot();
  std::vector<uint8_t> seen;
  int w = 0, h = 0;
  CaptureScreenRgb(&seen, &w, &h);
  ASSERT_EQ(w * h, 64000);

  ASSERT_EQ(Convert("SCREEN.VGA"), 0);
  std::vector<uint8_t> shared;
  ASSERT_TRUE(ReadShotRgb("SCREEN.png", &shared, &w, &h));
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 200);
  EXPECT_TRUE(shared == seen) << "the picture differs from the screen";

  ASSERT_EQ(Convert("SCREEN.VGA named.png"), 0);
  EXPECT_EQ(ReadWholeFile("named.png"), ReadWholeFile("SCREEN.png"));
}

TEST_F(Screen2Png, AnythingElseIsRefused) {
  const std::string shot(64774, '\0');
  // The cut file lacks the last 768 bytes, three for each of 256 colours. The misshapen one keeps
  // its full length, so size alone cannot get it refused.
  std::string wrongSize = shot.substr(0, 64006), wrongShape = shot;
  wrongShape[0] = 63;  // a 64 x 200 block
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {{"cut", wrongSize}, {"long", shot + "x"}, {"block", wrongShape}, {"empty", ""}};
  for (const Case& c : cases) {
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the converter starts.
    std::ofstream(std::string(c.name) + ".VGA", std::ios::binary) << c.bytes;
    EXPECT_EQ(Convert(std::string(c.name) + ".VGA"), 1) << c.name;
    EXPECT_FALSE(std::filesystem::exists(std::string(c.name) + ".png")) << c.name;
  }
  EXPECT_EQ(Convert("missing.VGA"), 1);
}

// The picture never takes the place of the screenshot it is made from,
// whatever the names; a FIFO is not waited on; the input is said for what
// it is.
TEST_F(Screen2Png, RefusesItsOwnInputAndWhatIsNoFile) {
  SetGraphicsMode();
  SaveScreenshot();
  const std::string shot = ReadWholeFile("SCREEN.VGA");
  ASSERT_EQ(shot.size(), 64774u);
  std::ofstream("shot.png", std::ios::binary) << shot;
  // A hard link is a second name for the same file, so comparing path names would not notice that
  // writing twin.png overwrites the input.
  std::filesystem::create_hard_link("SCREEN.VGA", "twin.png");
  ASSERT_EQ(mkfifo("pipe.VGA", 0644), 0);
  std::filesystem::create_directory("folder.VGA");
  struct Case {
    const char* args;
    const char* said;
  } cases[] = {{"SCREEN.VGA SCREEN.VGA", "is the input itself"},
               {"shot.png", "is the input itself"},  // its default output is shot.png
               {"SCREEN.VGA twin.png", "is the input itself"},
               {"SCREEN.VGA ./SCREEN.VGA", "is the input itself"},
               {"pipe.VGA", "a FIFO, not a screenshot"},
               {"folder.VGA", "a directory, not a screenshot"},
               {"SCREEN.VGA pipe.VGA", "not a regular file (a FIFO)"}};
  for (const Case& c : cases) {
    // Opening a FIFO with no partner can block for good. On expiry timeout exits with 124, not 1,
    // so a hang fails the status check.
    const std::string command = std::string("timeout 20 ") + SCREEN2PNG_BINARY + " " + c.args + " 2>&1";
    std::string said;
    if (FILE* p = popen(command.c_str(), "r")) {
      char buffer[512];
      while (fgets(buffer, sizeof buffer, p)) said += buffer;
      const int status = pclose(p);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << c.args << ": " << status;
    }
    // Outside the if, so that a failed popen, which leaves the text empty, fails here too.
    EXPECT_NE(said.find(c.said), std::string::npos) << c.args << ": " << said;
  }
  EXPECT_EQ(ReadWholeFile("SCREEN.VGA"), shot);
  EXPECT_EQ(ReadWholeFile("shot.png"), shot);
  // Still a FIFO: no picture was put in its place under the same name.
  EXPECT_TRUE(std::filesystem::is_fifo("pipe.VGA"));
  EXPECT_FALSE(std::filesystem::exists("pipe.png"));
  EXPECT_FALSE(std::filesystem::exists("folder.png"));
}

}  // namespace
