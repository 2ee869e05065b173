// torvane.cfg: what a player writes in it is read or named, and whatever
// the file is, nothing of it is lost when the game writes it back.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/config.h"
#include "support/full_disk.h"
#include "support/game_dir.h"
#include "support/scratch_home.h"
#include "support/unprivileged.h"

namespace fs = std::filesystem;

namespace {

// Checks the settings first as plain strings, then as a file on disk, and last through a run of
// the game itself. The string tests feed ConfigParse tables of texts, comparing settings and
// complaints, and hold ConfigUpdateText to its exact output. The fixture's tests load one path,
// try to save a new window size there, and compare what the disk holds afterwards; the fixture's
// members carry the path and the complaints between those steps. Complaints are matched by
// fragments, through the helper below, so their full wording may change but the quoted parts may
// not.
bool AnyHas(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& line : lines) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

TEST(ConfigText, ReadsKnownKeysAndNamesEveryBadLine) {
  struct Case {
    const char* name;
    std::string text;  // "-" for the first start's file
    bool fullscreen;
    // A bad value gives the default, not the last good value: 1280x960 followed by 100x100 yields
    // 960x720.
    int width, height;
    WindowRenderer renderer;
    OplCore opl;
    // Fragments are looked up in any order, so the "line N" inside a fragment is what ties a
    // complaint to its place in the text.
    std::vector<std::string> complaints;  // each must appear in some line
    // When set, only this flag is compared for the row; its settings and complaints columns are
    // passed over.
    bool damaged;
  };
  const Case kCases[] = {
      {"empty", "", false, 960, 720, WindowRenderer::Auto, kDefaultOplCore, {}, false},
      {"the first start's file", "-", false, 960, 720, WindowRenderer::Auto, kDefaultOplCore, {}, false},
      {"every key", "fullscreen = yes\nwindow = 1280x960\nrenderer = software\nopl = nuked\n", true, 1280, 960,
       WindowRenderer::Software, OplCore::Nuked, {}, false},
      {"spaces, a trailing comment, no newline at the end", "  window=640x480   # small\r\nfullscreen =  on", true,
       640, 480, WindowRenderer::Auto, kDefaultOplCore, {}, false},
      {"the last of a key wins", "opl = mame\nopl = nuked\n", false, 960, 720, WindowRenderer::Auto, OplCore::Nuked,
       {}, false},
      {"bad values fall back to the default", "window = 1280x960\nwindow = 100x100\nfullscreen = maybe\nopl = opl4\n",
       false, 960, 720, WindowRenderer::Auto, kDefaultOplCore,
       {"line 2: bad value '100x100'", "line 3: bad value 'maybe'", "line 4: bad value 'opl4'"}, false},
      {"an unknown key", "# mine\nshader = smooth\nrenderer = gpu\n", false, 960, 720, WindowRenderer::Gpu,
       kDefaultOplCore, {"line 2: unknown key 'shader'"}, false},
      {"a line that is no setting", "fullscreen = yes\nthis is not a setting\n", true, 960, 720, WindowRenderer::Auto,
       kDefaultOplCore, {"line 2: not \"key = value\""}, true},
      {"binary bytes", std::string("fullscreen = yes\n\x01\x02", 19), false, 960, 720, WindowRenderer::Auto,
       kDefaultOplCore, {"not text"}, true},
  };
  for (const Case& c : kCases) {
    // ConfigDefaultText() stands in for "-", so this row follows the default text whenever that
    // changes.
    const std::string text = c.text == "-" ? ConfigDefaultText() : c.text;
    const ConfigText got = ConfigParse(text);
    EXPECT_EQ(got.damaged, c.damaged) << c.name;
    if (c.damaged) continue;
    EXPECT_EQ(got.settings.fullscreen, c.fullscreen) << c.name;
    EXPECT_EQ(got.settings.windowWidth, c.width) << c.name;
    EXPECT_EQ(got.settings.windowHeight, c.height) << c.name;
    EXPECT_EQ(got.settings.renderer, c.renderer) << c.name;
    EXPECT_EQ(got.settings.opl, c.opl) << c.name;
    // The count catches surplus complaints, which the fragment search below would let through.
    EXPECT_EQ(got.complaints.size(), c.complaints.size()) << c.name;
    for (const std::string& part : c.complaints) EXPECT_TRUE(AnyHas(got.complaints, part)) << c.name << ": " << part;
  }
}

// The scaling mode and the controller's stick, kept for good in the file;
// a window of one whole integer or square picture (320 x 200) is a size.
TEST(ConfigText, ReadsTheScalingModeAndTheStick) {
  struct Case {
    const char* name;
    std::string text;
    ScalingMode scaling;
    // The file gives the dead zone in percent and the setting holds a fraction: "dead_zone = 5"
    // becomes 0.05, and the default of 15 becomes 0.15. Both -3 and 91 are refused.
    double speed, deadZone;
    // Only the height is compared here: 200 shows that 320x200 was accepted, 720 that the default
    // stayed.
    int height;
    std::vector<std::string> complaints;
  };
  const Case kCases[] = {
      {"the first start's file", ConfigDefaultText(), ScalingMode::Vga, 1.0, 0.15, 720, {}},
      {"all three", "scaling = integer\npointer_speed = 2.5\ndead_zone = 5\nwindow = 320x200\n",
       ScalingMode::Integer, 2.5, 0.05, 200, {}},
      {"bad values fall back to the defaults",
       "scaling = square\nscaling = smooth\npointer_speed = 50\ndead_zone = -3\ndead_zone = 91\n",
       ScalingMode::Vga, 1.0, 0.15, 720,
       {"line 2: bad value 'smooth'", "line 3: bad value '50'", "line 4: bad value '-3'",
        "line 5: bad value '91'"}},
  };
  for (const Case& c : kCases) {
    const ConfigText got = ConfigParse(c.text);
    EXPECT_FALSE(got.damaged) << c.name;
    EXPECT_EQ(got.settings.scaling, c.scaling) << c.name;
    EXPECT_DOUBLE_EQ(got.settings.pad.pointerSpeed, c.speed) << c.name;
    EXPECT_DOUBLE_EQ(got.settings.pad.deadZone, c.deadZone) << c.name;
    EXPECT_EQ(got.settings.windowHeight, c.height) << c.name;
    EXPECT_EQ(got.complaints.size(), c.complaints.size()) << c.name;
    for (const std::string& part : c.complaints) EXPECT_TRUE(AnyHas(got.complaints, part)) << c.name << ": " << part;
  }
  // The first start's file names every key, each at its default.
  for (const char* key : {"# scaling = vga\n", "# pointer_speed = 1\n", "# dead_zone = 15\n"})
    EXPECT_NE(ConfigDefaultText().find(key), std::string::npos) << key;
}

TEST(ConfigText, ARewriteChangesOnlyTheValuesItSets) {
  // Each line tries a different case: a value with a comment after it, an unknown key, a key with
  // no value yet, and a key present only in a comment.
  const std::string before =
      "# my settings\n"
      "fullscreen = no   # for now\n"
      "controller = pad1\n"
      "opl = # to choose\n"
      "\n"
      "# window = 960x720\n"
      "# the end\n";
  const std::string after = ConfigUpdateText(before, {{"fullscreen", "yes"}, {"window", "1280x960"}, {"opl", "mame"}});
  // The text must match byte for byte. The three spaces before "# for now" survive, and "mame"
  // goes in ahead of the comment on the empty opl line. No live window line exists, so the new one
  // goes right below its commented-out example, which stays, rather than at the end.
  EXPECT_EQ(after,
            "# my settings\n"
            "fullscreen = yes   # for now\n"
            "controller = pad1\n"
            "opl = mame # to choose\n"
            "\n"
            "# window = 960x720\n"
            "window = 1280x960\n"
            "# the end\n");
  // The first start's file, changed and read back.
  const ConfigText back = ConfigParse(ConfigUpdateText(ConfigDefaultText(), {{"window", "1600x1200"}}));
  // The default text must still parse without complaint once a live line has been added to it.
  EXPECT_TRUE(back.complaints.empty());
  EXPECT_EQ(back.settings.windowWidth, 1600);
  EXPECT_EQ(back.settings.windowHeight, 1200);
}

// Whatever lies where the settings file goes, a run reads what it can,
// names what it cannot, and its write-back loses nothing.
class ConfigFileTest : public ::testing::Test {
 protected:
  // Must stay declared before path_, whose initializer calls dir_.path(); members are initialized
  // in order of declaration.
  ScratchGameDir dir_{false};
  std::string path_ = dir_.path() + "/torvane/torvane.cfg";
  std::vector<std::string> complaints_;
  // Receives the reason when Save fails; the tests also print it when a save that should succeed
  // does not.
  std::string complaint_;

  void Put(const std::string& text) {
    // An ofstream creates no folders, so the parent has to exist first.
    fs::create_directories(dir_.path() + "/torvane");
    // The stream is a temporary that closes at the end of the statement, so the whole text is in
    // the file before a test loads it.
    std::ofstream(path_, std::ios::binary) << text;
  }
  // Every save through here sets the same single key, which is why the expected files differ from
  // what was put there only by "window = 1280x960".
  bool Save() { return ConfigSave(path_, {{"window", "1280x960"}}, &complaint_); }
  // No temporary file is left beside the settings.
  void ExpectNoLeftovers() {
    // Looks beside the settings file; the folder must exist, since directory_iterator throws when
    // it cannot open one.
    for (const auto& e : fs::directory_iterator(fs::path(path_).parent_path())) {
      EXPECT_EQ(e.path().filename().string().find(".torvane-tmp-"), std::string::npos) << e.path();
    }
  }
};

// Nothing is put at the path beforehand, so the load itself has to create the file.
TEST_F(ConfigFileTest, MissingIsMadeWithEveryKeyCommentedOut) {
  const PlatformSettings s = ConfigLoad(path_, &complaints_);
  EXPECT_TRUE(complaints_.empty());
  EXPECT_EQ(ReadWholeFile(path_), ConfigDefaultText());
  EXPECT_EQ(s.windowWidth, 960);
  // Searches for the key at the start of a line; a commented-out key follows a "#" and is not
  // found.
  EXPECT_EQ(ReadWholeFile(path_).find("\nfullscreen"), std::string::npos) << "every key commented out";
  ASSERT_TRUE(Save()) << complaint_;
  EXPECT_EQ(ConfigParse(ReadWholeFile(path_)).settings.windowWidth, 1280);
  ExpectNoLeftovers();
}

TEST_F(ConfigFileTest, EmptyCommentsAndUnknownKeysAreKeptThroughARewrite) {
  for (const std::string& text : {std::string(""), std::string("# mine\nscaling = smooth\n\nfullscreen = yes\n")}) {
    Put(text);
    ConfigLoad(path_, &complaints_);
    ASSERT_TRUE(Save()) << complaint_;
    // Neither text mentions window, even in a comment, so the new line goes at the end. The
    // refused value "smooth" stays as the player wrote it.
    EXPECT_EQ(ReadWholeFile(path_), text + "window = 1280x960\n");
  }
  ExpectNoLeftovers();
}

TEST_F(ConfigFileTest, BadValuesAreNamedWithTheirLineAndKept) {
  Put("fullscreen = sometimes\n");
  const PlatformSettings s = ConfigLoad(path_, &complaints_);
  EXPECT_FALSE(s.fullscreen);
  ASSERT_EQ(complaints_.size(), 1u);
  EXPECT_NE(complaints_[0].find("line 1: bad value 'sometimes'"), std::string::npos) << complaints_[0];
  EXPECT_NE(complaints_[0].find(path_), std::string::npos) << "the file is named";
  ASSERT_TRUE(Save());
  // Saving one key does not repair another: the refused value stays in the file though the run
  // used the default.
  EXPECT_EQ(ReadWholeFile(path_), "fullscreen = sometimes\nwindow = 1280x960\n");
}

TEST_F(ConfigFileTest, ADamagedFileIsNeverWrittenOver) {
  // The first line alone would be a valid setting; the bytes after it make the whole file count as
  // damaged.
  const std::string damaged = "window = 1280x960\n\x7f\x45LF\x02\x01";
  Put(damaged);
  ConfigLoad(path_, &complaints_);
  EXPECT_TRUE(AnyHas(complaints_, "not text"));
  EXPECT_FALSE(Save());
  EXPECT_NE(complaint_.find("left as it is"), std::string::npos) << complaint_;
  EXPECT_EQ(ReadWholeFile(path_), damaged);
}

TEST_F(ConfigFileTest, AReadOnlyFileIsLeftAsItIs) {
  Put("fullscreen = yes\n");
  // Renaming a new file over this one would need write permission on the folder only, so the
  // file's mode would not stop it; the save has to refuse by itself.
  ASSERT_EQ(chmod(path_.c_str(), 0444), 0);
  EXPECT_TRUE(ConfigLoad(path_, &complaints_).fullscreen) << "still read";
  EXPECT_FALSE(Save());
  EXPECT_NE(complaint_.find("not written"), std::string::npos) << complaint_;
  EXPECT_EQ(ReadWholeFile(path_), "fullscreen = yes\n");
  ExpectNoLeftovers();
}

TEST_F(ConfigFileTest, AnUnreadableFileIsNamedAndLeftAsItIs) {
  Put("fullscreen = yes\n");
  ASSERT_EQ(chmod(path_.c_str(), 0200), 0);
  // Root can read a file whatever its mode, so the load and save are tried through
  // RunUnprivileged.
  EXPECT_EQ(RunUnprivileged([&] {
              std::vector<std::string> lines;
              std::string why;
              // The file says yes, so false shows that the default was used.
              EXPECT_FALSE(ConfigLoad(path_, &lines).fullscreen);
              EXPECT_TRUE(AnyHas(lines, "not read")) << (lines.empty() ? "" : lines[0]);
              EXPECT_FALSE(ConfigSave(path_, {{"window", "1280x960"}}, &why));
            }),
            0);
  // Without read permission restored, this process could not compare the contents unless it ran as
  // root.
  ASSERT_EQ(chmod(path_.c_str(), 0600), 0);
  EXPECT_EQ(ReadWholeFile(path_), "fullscreen = yes\n");
}

TEST_F(ConfigFileTest, ALinkIsFollowedAndItsTargetReplaced) {
  const std::string target = dir_.path() + "/kept/real.cfg";
  fs::create_directories(dir_.path() + "/kept");
  fs::create_directories(dir_.path() + "/torvane");
  std::ofstream(target) << "# the real one\n";
  // The link and its target lie in different folders. A rename onto path_ itself would replace the
  // link and leave the target old, so the save has to work on the target.
  fs::create_symlink(target, path_);
  ConfigLoad(path_, &complaints_);
  ASSERT_TRUE(Save()) << complaint_;
  EXPECT_TRUE(fs::is_symlink(path_));
  EXPECT_EQ(ReadWholeFile(target), "# the real one\nwindow = 1280x960\n");
}

TEST_F(ConfigFileTest, AFolderInItsPlaceIsNamedAndUntouched) {
  // Makes path_ itself a folder, and one that is not empty, so the last check can tell whether its
  // contents survived.
  fs::create_directories(path_ + "/inside");
  const PlatformSettings s = ConfigLoad(path_, &complaints_);
  EXPECT_EQ(s.windowWidth, 960);
  EXPECT_TRUE(AnyHas(complaints_, "not a regular file"));
  EXPECT_FALSE(Save());
  EXPECT_TRUE(fs::is_directory(path_ + "/inside"));
}

TEST_F(ConfigFileTest, AFullDiskKeepsTheOldFileWhole) {
  // The text is 3020 bytes, well over the 1024 given to FullDisk below, so the rewrite cannot fit.
  const std::string text = "# " + std::string(3000, 'c') + "\nfullscreen = yes\n";
  Put(text);
  ConfigLoad(path_, &complaints_);
  // Declared outside the block so that the result outlives FullDisk, which is gone before the file
  // is read back and checked.
  bool saved = true;
  {
    FullDisk full(1024);
    ASSERT_TRUE(full.ok());
    saved = Save();
  }
  EXPECT_FALSE(saved);
  EXPECT_NE(complaint_.find("not written"), std::string::npos) << complaint_;
  EXPECT_EQ(ReadWholeFile(path_), text);
  ExpectNoLeftovers();
}

// The program itself: the file's lines reach the terminal with the file
// and the line named, and the run goes on.
TEST(ConfigOfTheProgram, BadLinesAreNamedOnTheTerminalAndTheGameRuns) {
  ScratchGameDir dir, config(false);
  fs::create_directories(config.path() + "/torvane");
  std::ofstream(config.path() + "/torvane/torvane.cfg") << "opl = opl4\nshader = crt\n";
  // This changes the environment of the whole test process, which the started program inherits;
  // the home is pointed back at ScratchHome() right after the run, before any check.
  setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
  std::ofstream(dir.path() + "/run.script") << "wait 300\nkey n\nwait 500\n";
  // Kept apart because the complaints are expected on the error stream and the game's own text on
  // standard output.
  std::string out, err;
  const int played = RunProgram(TORVANE_BINARY, {"--headless", "--sound=none", "--script=" + dir.path() + "/run.script"},
                                dir.path(), &out, 60, &err);
  PointHomeAt(ScratchHome());
  EXPECT_EQ(played, 0);
  EXPECT_NE(err.find("torvane.cfg' line 1: bad value 'opl4'"), std::string::npos) << err;
  EXPECT_NE(err.find("line 2: unknown key 'shader'"), std::string::npos) << err;
  // The installation text shows that the run went on past the bad settings.
  EXPECT_NE(out.find("One Time Installation"), std::string::npos);
  // A run that only reads the settings leaves even the refused lines untouched.
  EXPECT_EQ(ReadWholeFile(config.path() + "/torvane/torvane.cfg"), "opl = opl4\nshader = crt\n");
}

}  // namespace
