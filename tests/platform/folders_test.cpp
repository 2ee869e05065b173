// The game's one directory as a player's machine makes it: the data set
// read from one folder, the player's files kept in another, and the
// screenshots a player can open.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/dos/dosfile.h"
#include "platform/folders.h"
#include "support/game_dir.h"
#include "support/scratch_home.h"

namespace fs = std::filesystem;

namespace {

// Past the first start's question to the title, then the end of the script.
const char kQuickRun[] = "wait 300\nkey n\nwait 1500\n";
// Into the practice Scud mission; S twice (each shot then the pause box,
// which the next key closes).
const char kTwoShots[] =
    "wait 300\nkey n\nwait 1000\nkey Space\nwait 1000\nkey Space\n"
    "wait 1000\nkey Space\nwait 1000\nmove 100 64\nclick left\nwait 2000\n"
    "move 100 150\nclick left\nwait 2000\nclick left\nwait 3000\n"
    "key s\nwait 500\nkey Space\nwait 700\nkey s\nwait 500\nkey Space\nwait 500\n";

std::set<std::string> FilesUnder(const std::string& dir) {
  std::set<std::string> names;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    names.insert(fs::relative(it->path(), dir).string());
  }
  return names;
}

std::string WriteScript(const ScratchGameDir& where, const std::string& text) {
  const std::string path = where.path() + "/run.script";
  std::ofstream(path) << text;
  return path;
}

int ModeOf(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// A HOME of the test's own, the process's scratch one back afterwards.
class FreshHome {
 public:
  FreshHome() : dir_(false) { PointHomeAt(dir_.path()); }
  ~FreshHome() { PointHomeAt(ScratchHome()); }
  const std::string& path() const { return dir_.path(); }

 private:
  ScratchGameDir dir_;
};

TEST(PlayerFolder, FilesGoToTheXdgDataFolderAndTheDataSetIsOnlyRead) {
  struct Case {
    const char* name;
    const char* xdgDataHome;  // nullptr: unset; "" : the test's own folder
    const char* expected;     // under HOME, or under the XDG folder when ""
  };
  const Case kCases[] = {
      {"XDG_DATA_HOME set", "", "torvane"},
      {"XDG_DATA_HOME unset", nullptr, ".local/share/torvane"},
      {"XDG_DATA_HOME relative, so ignored", "relative/place", ".local/share/torvane"},
  };
  for (const Case& c : kCases) {
    FreshHome home;
    ScratchGameDir data, elsewhere(false), scripts(false);
    std::string expected = home.path() + "/" + c.expected;
    if (!c.xdgDataHome) {
      unsetenv("XDG_DATA_HOME");
    } else if (c.xdgDataHome[0] == '\0') {
      setenv("XDG_DATA_HOME", (home.path() + "/xdg").c_str(), 1);
      expected = home.path() + "/xdg/torvane";
    } else {
      setenv("XDG_DATA_HOME", c.xdgDataHome, 1);
    }
    const std::set<std::string> dataBefore = FilesUnder(data.path());
    EXPECT_EQ(RunProgram(TORVANE_BINARY,
                         {"--headless", "--sound=none", "--data=" + data.path(),
                          "--script=" + WriteScript(scripts, kQuickRun)},
                         elsewhere.path(), nullptr),
              0)
        << c.name;
    EXPECT_EQ(ReadWholeFile(expected + "/TRV.SAV").size(), 11u) << c.name;
    EXPECT_EQ(ModeOf(expected), 0700) << c.name << ": the player's folder is theirs alone";
    EXPECT_EQ(FilesUnder(data.path()), dataBefore) << c.name << ": the data set was written";
    EXPECT_TRUE(FilesUnder(elsewhere.path()).empty()) << c.name << ": the current directory was written";
  }
}

TEST(PlayerFolder, FilesOptionNamesItAndMakesIt) {
  FreshHome home;
  ScratchGameDir data, mine(false), scripts(false);
  const std::string named = mine.path() + "/saves";
  EXPECT_EQ(RunProgram(TORVANE_BINARY,
                       {"--headless", "--sound=none", "--data=" + data.path(), "--files=" + named,
                        "--script=" + WriteScript(scripts, kQuickRun)},
                       mine.path(), nullptr),
            0);
  EXPECT_EQ(ReadWholeFile(named + "/TRV.SAV").size(), 11u);
  EXPECT_EQ(ModeOf(named), 0700);
  EXPECT_FALSE(fs::exists(home.path() + "/.local/share/torvane"));
}

// A player of the game as it ran from its folder keeps playing from it:
// the files stay, the game says where they are, nothing is copied away.
TEST(CurrentDirectory, AFolderWithThePlayersFilesStaysInUseAndSaysSo) {
  // A saved game at mission 5 with 1234 points; music off, volumes 3 and 4.
  const std::string kSave("\xD2\x04\0\0\x05\0\0\x01\x03\x04\0", 11);
  const std::string kScores(33 * 10, 'x');
  for (const char* own : {"TRV.SAV", "TRV.SCR"}) {
    FreshHome home;
    ScratchGameDir dir, scripts(false);
    std::ofstream(dir.path() + "/" + own, std::ios::binary) << (own[4] == 'S' && own[5] == 'A' ? kSave : kScores);
    std::string out, err;
    EXPECT_EQ(RunProgram(TORVANE_BINARY,
                         {"--headless", "--sound=none", "--script=" + WriteScript(scripts, kQuickRun)},
                         dir.path(), &out, 120, &err),
              0)
        << own;
    EXPECT_NE(err.find("keeps using the player's files in this folder: " + dir.path()), std::string::npos)
        << own << ": " << err;
    EXPECT_EQ(ReadWholeFile(dir.path() + "/TRV.SAV").size(), 11u) << own;
    if (std::string(own) == "TRV.SAV") {
      EXPECT_EQ(ReadWholeFile(dir.path() + "/TRV.SAV").substr(0, 5), kSave.substr(0, 5)) << "the saved game";
      EXPECT_EQ(out.find("One Time Installation"), std::string::npos);
    } else {
      EXPECT_EQ(ReadWholeFile(dir.path() + "/TRV.SCR"), kScores);
    }
    EXPECT_FALSE(fs::exists(home.path() + "/.local/share/torvane")) << own << ": files went elsewhere";
  }
}

// Without --data and with nothing in the current directory, the build
// tree's own data set beside the executable is found.
TEST(DataSet, FoundBesideTheExecutableOfABuildTree) {
  FreshHome home;
  ScratchGameDir empty(false), scripts(false);
  std::string out;
  EXPECT_EQ(RunProgram(TORVANE_BINARY, {"--headless", "--sound=none", "--script=" + WriteScript(scripts, kQuickRun)},
                       empty.path(), &out),
            0);
  EXPECT_NE(out.find("One Time Installation"), std::string::npos) << out;
  EXPECT_EQ(ReadWholeFile(home.path() + "/.local/share/torvane/TRV.SAV").size(), 11u);
  EXPECT_TRUE(FilesUnder(empty.path()).empty());
}

// The picture a PNG reader sees, as 320 x 200 RGB (ImageMagick, not ours).
std::string DecodePng(const std::string& path) {
  const std::string raw = path + ".rgb";
  const std::string command = "convert '" + path + "' -depth 8 rgb:'" + raw + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) return "";
  const std::string rgb = ReadWholeFile(raw);
  fs::remove(raw);
  return rgb;
}

std::string RgbOfScreenVga(const std::string& vga) {
  std::string rgb;
  if (vga.size() != 64774) return rgb;
  for (size_t i = 0; i < 64000; ++i) {
    const uint8_t index = static_cast<uint8_t>(vga[4 + i]);
    for (int c = 0; c < 3; ++c) {
      const uint8_t v = static_cast<uint8_t>(vga[64006 + index * 3 + c]) & 63;
      rgb += static_cast<char>(v << 2 | v >> 4);
    }
  }
  return rgb;
}

TEST(Screenshots, EachShotKeepsScreenVgaAndANewPng) {
  ASSERT_EQ(std::system("command -v convert >/dev/null"), 0) << "ImageMagick's convert is needed";
  ScratchGameDir dir;
  EXPECT_EQ(RunTorvane({"--sound=none"}, kTwoShots, nullptr, dir.path()), 0);
  const std::string vga = ReadWholeFile(dir.path() + "/SCREEN.VGA");
  ASSERT_EQ(vga.size(), 64774u);
  std::vector<std::string> shots;
  for (const auto& e : fs::directory_iterator(dir.path() + "/screenshots")) shots.push_back(e.path().string());
  std::sort(shots.begin(), shots.end());
  ASSERT_EQ(shots.size(), 2u) << "one PNG a shot, none overwritten";
  for (const std::string& shot : shots) {
    EXPECT_EQ(fs::path(shot).extension(), ".png");
    EXPECT_EQ(fs::path(shot).filename().string().rfind("torvane_20", 0), 0u) << shot;
  }
  // The later shot (its name sorts last) is what SCREEN.VGA holds now.
  const std::string picture = DecodePng(shots.back());
  ASSERT_EQ(picture.size(), 320u * 200 * 3) << shots.back();
  EXPECT_EQ(picture, RgbOfScreenVga(vga));
  EXPECT_EQ(DecodePng(shots.front()).size(), 320u * 200 * 3);
}

// What a run killed while writing a PNG left goes at the next start; the
// player's pictures and what a live run writes stay.
TEST(Screenshots, AKilledWritersLeftoverGoesAtTheNextStart) {
  ScratchGameDir dir;
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  fs::create_directories(dir.path() + "/screenshots");
  const std::string stale = dir.path() + "/screenshots/.shot-" + std::to_string(gone) + "-q1W2e3";
  const std::string alive = dir.path() + "/screenshots/.shot-" + std::to_string(getpid()) + "-a1B2c3";
  const std::string mine = dir.path() + "/screenshots/torvane_2026-12-24_18-00-00.png";
  for (const std::string& path : {stale, alive, mine}) std::ofstream(path) << "bytes";
  EXPECT_EQ(RunTorvane({"--sound=none"}, kQuickRun, nullptr, dir.path()), 0);
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(alive));
  EXPECT_EQ(ReadWholeFile(mine), "bytes");
}

// Where the PNG cannot go, the shot is still SCREEN.VGA and play goes on.
TEST(Screenshots, APngThatCannotBeWrittenIsSkipped) {
  ScratchGameDir dir;
  std::ofstream(dir.path() + "/screenshots") << "not a folder";
  EXPECT_EQ(RunTorvane({"--sound=none"}, kTwoShots, nullptr, dir.path()), 0);
  EXPECT_EQ(ReadWholeFile(dir.path() + "/SCREEN.VGA").size(), 64774u);
  EXPECT_EQ(ReadWholeFile(dir.path() + "/screenshots"), "not a folder");
}

// Inside the machine: a name the player's folder lacks is read from the
// data set; every write goes to the player's folder.
TEST(GameDirectory, ReadsThePlayersFolderFirstAndWritesOnlyThere) {
  ScratchGameDir data(false), player(false);
  std::ofstream(data.path() + "/TRV.DAT") << "data";
  std::ofstream(data.path() + "/trv.scr") << "shipped scores";
  std::ofstream(player.path() + "/TRV.SAV") << "player's";
  std::string why, notice;
  ASSERT_TRUE(FoldersChoose({data.path(), player.path()}, &why, &notice)) << why;
  auto read = [](const std::string& name) {
    DosFile f;
    std::string text(64, '\0');
    if (!FileReset(f, name)) return std::string("(none)");
    const int64_t size = FileSizeOf(f);
    FileRead(f, text.data(), static_cast<uint32_t>(size));
    FileClose(f);
    return text.substr(0, static_cast<size_t>(size));
  };
  FileSetChecking(false);
  EXPECT_EQ(read("TRV.DAT"), "data");
  EXPECT_EQ(read("TRV.SAV"), "player's");
  EXPECT_EQ(read("TRV.SCR"), "shipped scores") << "any case, from the data set";
  DosFile f;
  ASSERT_TRUE(FileRewrite(f, "TRV.SCR"));
  ASSERT_TRUE(FileWrite(f, "new", 3));
  ASSERT_TRUE(FileClose(f));
  EXPECT_EQ(read("TRV.SCR"), "new");
  EXPECT_EQ(ReadWholeFile(data.path() + "/trv.scr"), "shipped scores");
  EXPECT_FALSE(FileExists("TRV1.DAT"));
  FileSetChecking(true);
  IoResult();
  FoldersReset();
}

// The test process's own HOME is a scratch folder: the player's real
// folders see nothing of a run, the scratch ones all of it.
TEST(ScratchHomeOfTests, ARunWritesNothingUnderTheRealHome) {
  ASSERT_NE(std::string(std::getenv("HOME")), RealHome());
  auto snapshot = [](const std::string& home) {
    std::set<std::string> seen;
    if (home.empty()) return seen;
    for (const char* place : {"/.local/share/torvane", "/.config/torvane"}) {
      std::error_code ec;
      for (auto it = fs::recursive_directory_iterator(home + place, ec); it != fs::recursive_directory_iterator();
           it.increment(ec)) {
        const auto when = fs::last_write_time(it->path(), ec).time_since_epoch().count();
        seen.insert(it->path().string() + " " + std::to_string(when));
      }
      seen.insert(place + std::string(fs::exists(home + place) ? " there" : " absent"));
    }
    return seen;
  };
  const auto before = snapshot(RealHome());
  ScratchGameDir data, elsewhere(false), scripts(false);
  EXPECT_EQ(RunProgram(TORVANE_BINARY,
                       {"--headless", "--sound=none", "--data=" + data.path(),
                        "--script=" + WriteScript(scripts, kQuickRun)},
                       elsewhere.path(), nullptr),
            0);
  EXPECT_EQ(snapshot(RealHome()), before);
  EXPECT_TRUE(fs::exists(ScratchHome() + "/.config/torvane/torvane.cfg"));
  EXPECT_TRUE(fs::exists(ScratchHome() + "/.local/share/torvane/TRV.SAV"));
}

}  // namespace

namespace {

TEST(Help, SaysWhereTheFoldersAre) {
  FreshHome home;
  ScratchGameDir dir(false);
  std::string out;
  EXPECT_EQ(RunProgram(TORVANE_BINARY, {"--help"}, dir.path(), &out), 0);
  for (const std::string& part : {std::string("--data=DIR"), std::string("--files=DIR"), std::string("--version"), std::string("the current directory"),
                                 std::string(TORVANE_BINARY).substr(0, std::string(TORVANE_BINARY).rfind('/')) + "/game",
                                 home.path() + "/.local/share/torvane", home.path() + "/.config/torvane/torvane.cfg"}) {
    EXPECT_NE(out.find(part), std::string::npos) << part;
  }
  EXPECT_TRUE(FilesUnder(home.path()).empty()) << "--help makes nothing";
}

}  // namespace

namespace {

// The player's files in their own folder are as safe from an option's
// output file as they were in the game's directory.
TEST(PlayerFolder, AnOptionsOutputFileNeverReplacesThePlayersFiles) {
  FreshHome home;
  ScratchGameDir data, elsewhere(false);
  const std::string player = home.path() + "/.local/share/torvane";
  fs::create_directories(player);
  std::ofstream(player + "/TRV.SAV", std::ios::binary) << std::string("\0\0\0\0\1\1\2\1\7\10\0", 11);
  const std::string before = ReadWholeFile(player + "/TRV.SAV");
  std::string err;
  EXPECT_EQ(RunProgram(TORVANE_BINARY, {"--headless", "--data=" + data.path(), "--audio-out=" + player + "/TRV.SAV"},
                       elsewhere.path(), nullptr, 60, &err),
            2);
  EXPECT_NE(err.find("one of the game's own files"), std::string::npos) << err;
  EXPECT_EQ(ReadWholeFile(player + "/TRV.SAV"), before);
}

}  // namespace
