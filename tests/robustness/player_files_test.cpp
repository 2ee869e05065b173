// Each file the game writes, when the file system says no: a file made
// read-only, a read-only directory, a file that cannot be read, a link, a
// FIFO or a directory by the file's name, and a full disk. Nothing the
// player had is lost, the write reports itself failed (a failed save says
// so on the screen), and the game goes on. The writes run where file modes
// bind even for root (see support/unprivileged.h).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "globals.h"
#include "graphics/display.h"
#include "graphics/sprites.h"
#include "platform/dos/video.h"
#include "services/fixture.h"
#include "services/halloffame.h"
#include "services/pause.h"
#include "services/tally.h"
#include "support/full_disk.h"
#include "support/game_dir.h"
#include "support/unprivileged.h"

namespace fs = std::filesystem;

namespace {

enum class Refusal { ReadOnlyFile, ReadOnlyDirectory, UnreadableFile, Link, Fifo, Directory, FullDisk };

struct Writer {
  const char* name;  // the file
  uint32_t size;     // of what the game writes
  std::function<void()> write;
};

const char* const kSaveNotice = "Game could not be saved!";

const Writer kWriters[] = {
    {"TRV.SAV", 11, [] { SaveGame(12); }},
    {"TRV.SCR", 330, [] { SaveHallOfFame(); }},
    {"SCREEN.VGA", 64774, [] { SaveScreenshot(); }},
};

struct Case {
  const Writer* writer;
  Refusal refusal;
  std::string name;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }


std::string RefusalName(Refusal r) {
  switch (r) {
    case Refusal::ReadOnlyFile: return "ReadOnlyFile";
    case Refusal::ReadOnlyDirectory: return "ReadOnlyDirectory";
    case Refusal::UnreadableFile: return "UnreadableFile";
    case Refusal::Link: return "Link";
    case Refusal::Fifo: return "Fifo";
    case Refusal::Directory: return "Directory";
    case Refusal::FullDisk: return "FullDisk";
  }
  return "";
}

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const Writer& w : kWriters) {
    for (Refusal r : {Refusal::ReadOnlyFile, Refusal::ReadOnlyDirectory, Refusal::UnreadableFile,
                      Refusal::Link, Refusal::Fifo, Refusal::Directory, Refusal::FullDisk}) {
      std::string file = w.name;
      file.erase(file.find('.'), 1);
      cases.push_back({&w, r, file + "_" + RefusalName(r)});
    }
  }
  return cases;
}

mode_t ModeOf(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

// Entries of dir that begin with name: the file and any temporary file.
int EntriesNamed(const std::string& dir, const std::string& name) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().rfind(name, 0) == 0;
  return n;
}

class PlayerFileRefusal : public ServicesTest, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // A key for the notice of a failed save, long after anything else.
    RestartWithTinyFont({"wait 3000\nkey space\nwait 1000\n"});
    SetGraphicsMode();
    for (int i = 0; i < 64000; ++i) VideoMemory()[i] = static_cast<uint8_t>(i % 251);
    for (int row = 1; row <= 10; ++row) HallOfFame[row] = {"Newcomer", 9000 - row, 7, 2, 0, 1};
    Score = 4321;
  }
};

TEST_P(PlayerFileRefusal, NothingIsLostAndTheGameGoesOn) {
  const Case& c = GetParam();
  const std::string name = c.writer->name;
  const std::string old(c.writer->size, 'o');
  const std::string target = c.refusal == Refusal::Link ? "elsewhere/real-" + name : name;
  switch (c.refusal) {
    case Refusal::Fifo:
      ASSERT_EQ(mkfifo(name.c_str(), 0644), 0);
      break;
    case Refusal::Directory:
      fs::create_directory(name);
      std::ofstream(name + "/inside") << "kept";
      break;
    case Refusal::Link:
      fs::create_directory("elsewhere");
      std::ofstream(target, std::ios::binary) << old;
      chmod(target.c_str(), 0640);
      fs::create_symlink(target, name);
      break;
    default:
      std::ofstream(name, std::ios::binary) << old;
      break;
  }
  if (c.refusal == Refusal::ReadOnlyFile) chmod(name.c_str(), 0444);
  if (c.refusal == Refusal::UnreadableFile) chmod(name.c_str(), 0);
  if (c.refusal == Refusal::ReadOnlyDirectory) chmod(Dir().c_str(), 0555);

  const int result = RunUnprivileged([&] {
    int code;
    if (c.refusal == Refusal::FullDisk) {
      FullDisk disk(0);
      ASSERT_TRUE(disk.ok());
      code = ExitCodeOf(c.writer->write);
    } else {
      code = ExitCodeOf(c.writer->write);
    }
    EXPECT_EQ(code, -1) << "the write ended the game";
    // A save that failed says so, over the tally's save box.
    const bool toldFailed =
        TextAt(160 - TextWidth(kSaveNotice) / 2, 151, 22) == kSaveNotice;
    if (name == "TRV.SAV") {
      EXPECT_EQ(toldFailed, c.refusal != Refusal::Link);
    }
  });
  chmod(Dir().c_str(), 0700);
  EXPECT_EQ(result, 0);

  const mode_t mode = ModeOf(name);
  switch (c.refusal) {
    case Refusal::Fifo:
      EXPECT_TRUE(S_ISFIFO(mode));
      break;
    case Refusal::Directory:
      EXPECT_TRUE(S_ISDIR(mode));
      EXPECT_EQ(ReadWholeFile(name + "/inside"), "kept");
      break;
    case Refusal::Link: {
      // The link stays a link; its target takes the new contents and keeps
      // its mode.
      EXPECT_TRUE(S_ISLNK(mode));
      const std::string now = ReadWholeFile(target);
      EXPECT_EQ(now.size(), c.writer->size);
      EXPECT_NE(now, old);
      EXPECT_EQ(ModeOf(target) & 07777, 0640u);
      EXPECT_EQ(EntriesNamed("elsewhere", "real-" + name), 1) << "a temporary file was left";
      break;
    }
    default:
      EXPECT_TRUE(S_ISREG(mode));
      if (c.refusal == Refusal::ReadOnlyFile) {
        EXPECT_EQ(mode & 07777, 0444u);
      }
      if (c.refusal == Refusal::UnreadableFile) {
        EXPECT_EQ(mode & 07777, 0u);
      }
      chmod(name.c_str(), 0644);
      EXPECT_TRUE(ReadWholeFile(name) == old) << name << " was changed";
      break;
  }
  EXPECT_EQ(EntriesNamed(Dir(), name), 1) << "a temporary file was left";
}

INSTANTIATE_TEST_SUITE_P(Writes, PlayerFileRefusal, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

// The whole program with its own files in the way: it starts without the
// installation's questions, plays (attract mode shows the Hall of Fame),
// leaves through the normal exit, and has replaced nothing.
struct GameCase {
  const char* name;
  std::function<void(const std::string& dir)> make;
};
void PrintTo(const GameCase& c, std::ostream* os) { *os << c.name; }


constexpr const char* kPastTheTitle =
    "wait 1500\nclick left\nwait 1500\nclick left\nwait 1500\nclick left\nwait 2500\n";

void Unreadable(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
  chmod(path.c_str(), 0);
}

const GameCase kGameCases[] = {
    {"UnreadableFiles",
     [](const std::string& dir) {
       Unreadable(dir + "/TRV.SAV", std::string("\x10\x27\0\0\x09\1\0\3\2\3\1", 11));
       Unreadable(dir + "/TRV.SCR", std::string(330, 's'));
     }},
    {"Fifos",
     [](const std::string& dir) {
       mkfifo((dir + "/TRV.SAV").c_str(), 0644);
       mkfifo((dir + "/TRV.SCR").c_str(), 0644);
     }},
    {"Directories",
     [](const std::string& dir) {
       fs::create_directory(dir + "/TRV.SAV");
       fs::create_directory(dir + "/TRV.SCR");
     }},
};

struct Snapshot {
  mode_t mode = 0;
  std::string bytes;
};

Snapshot SnapshotOf(const std::string& path) {
  Snapshot s;
  s.mode = ModeOf(path);
  if (S_ISREG(s.mode)) {
    chmod(path.c_str(), 0600);
    s.bytes = ReadWholeFile(path);
    chmod(path.c_str(), s.mode & 07777);
  }
  return s;
}

class PlayerFilesInTheGame : public ::testing::TestWithParam<GameCase> {};

TEST_P(PlayerFilesInTheGame, AreNeitherAskedAboutNorReplaced) {
  ScratchGameDir dir;
  GetParam().make(dir.path());
  const Snapshot sav = SnapshotOf(dir.path() + "/TRV.SAV");
  const Snapshot scr = SnapshotOf(dir.path() + "/TRV.SCR");
  // Idle past the title into attract mode: demonstrations, then the Hall of
  // Fame; a screenshot on the way; the input ends while it plays on.
  const std::string script = std::string(kPastTheTitle) + "wait 150000\n";
  int code = -1;
  std::string out;
  EXPECT_EQ(RunUnprivileged([&] {
              code = RunTorvane({"--sound=blaster", "--time-limit=400000"}, script, &out,
                                dir.path(), 240);
              EXPECT_EQ(code, 0) << out;
              EXPECT_EQ(out.find("One Time Installation"), std::string::npos) << out;
              EXPECT_EQ(out.find("Runtime error"), std::string::npos) << out;
            }),
            0);
  for (const auto& [name, before] : {std::pair{"TRV.SAV", sav}, std::pair{"TRV.SCR", scr}}) {
    const Snapshot now = SnapshotOf(dir.path() + "/" + name);
    EXPECT_EQ(now.mode, before.mode) << name;
    EXPECT_TRUE(now.bytes == before.bytes) << name << " was changed";
    EXPECT_EQ(EntriesNamed(dir.path(), name), 1) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerFilesInTheGame, ::testing::ValuesIn(kGameCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
