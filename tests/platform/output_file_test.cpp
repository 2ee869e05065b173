// Files that options name for the program to write (--audio-out, a
// script's shots): the target is replaced only by a finished recording or
// picture, a FIFO never holds the program, the game's own files are never
// reached by any name, and a recording that breaks off says so.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos/output_file.h"
#include "support/full_disk.h"
#include "support/game_dir.h"
#include "wav.h"

namespace fs = std::filesystem;

namespace {

const std::string kSave = std::string("\x39\x30\0\0\x07\x01\x02\x01\x07\x08\x00", 11);
const std::string kOld = "the player's own recording";

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Names in the directory that a writer of ours left behind.
std::vector<std::string> Leftovers(const std::string& dir) {
  std::vector<std::string> found;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".torvane-tmp-") != std::string::npos)
      found.push_back(e.path().filename().string());
  return found;
}

// A headless game that plays the menu for a few seconds and ends.
ProgramRun Headless(const std::string& dir, const std::vector<std::string>& options,
                    const std::string& script = "wait 3000\n") {
  Write(dir + "/test.script", script);
  std::vector<std::string> args = {"--script=" + dir + "/test.script", "--sound=blaster"};
  args.insert(args.end(), options.begin(), options.end());
  return RunTorvaneExactly(args, dir, {}, 60);
}

// The WAVE header's data length against what the file holds.
void ExpectWholeWave(const std::string& path, const char* what) {
  const std::string bytes = ReadWholeFile(path);
  WavInfo info;
  ASSERT_TRUE(ReadWav(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &info, nullptr))
      << what;
  EXPECT_EQ(info.dataOffset, 44u) << what;
  EXPECT_EQ(info.dataOffset + info.dataBytes, bytes.size()) << what << ": the header tells the truth";
  EXPECT_EQ(info.dataBytes % 4, 0u) << what << ": whole frames";
}

TEST(NamedOutputFiles, TheGamesOwnFilesAreRefusedByAnyName) {
  ScratchGameDir dir;
  const std::string d = dir.path();
  Write(d + "/TRV.SAV", kSave);
  Write(d + "/TRV.SCR", "scores");
  // A copy of its own, so that a faulty build cannot spoil the shared set.
  fs::remove(d + "/TRVS.DAT");
  fs::copy_file(std::string(TORVANE_GAME_DIR) + "/TRVS.DAT", d + "/TRVS.DAT");
  fs::create_hard_link(d + "/TRV.SAV", d + "/hard.wav");
  fs::create_symlink("TRV.SCR", d + "/link.wav");
  fs::create_directory(d + "/sub");
  struct Case {
    const char* name;
    std::string target;
  } cases[] = {{"the save", "TRV.SAV"},           {"the scores", "TRV.SCR"},
               {"a data file", "TRVS.DAT"},       {"another case", "trv.sav"},
               {"a hard link", "hard.wav"},       {"a symbolic link", "link.wav"},
               {"a longer path", "sub/../TRV.SAV"}, {"a screenshot yet to come", "SCREEN.VGA"}};
  for (const Case& c : cases) {
    const ProgramRun run = Headless(d, {"--audio-out=" + c.target});
    EXPECT_EQ(run.code, 2) << c.name;
    EXPECT_NE(run.err.find("one of the game's own files"), std::string::npos) << c.name << run.err;
  }
  EXPECT_EQ(ReadWholeFile(d + "/TRV.SAV"), kSave);
  EXPECT_EQ(ReadWholeFile(d + "/TRV.SCR"), "scores");
  EXPECT_FALSE(fs::exists(d + "/SCREEN.VGA"));
  EXPECT_EQ(fs::file_size(d + "/TRVS.DAT"), 414716u);
  EXPECT_TRUE(Leftovers(d).empty());

  // The same rule for a script's shot: skipped and said, the game plays on.
  const ProgramRun run = Headless(d, {}, "wait 500\nshot TRV.SAV\nshot hard.wav\nshot fine.png\n");
  EXPECT_EQ(run.code, 0);
  EXPECT_NE(run.err.find("shot TRV.SAV skipped: one of the game's own files"), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("shot hard.wav skipped"), std::string::npos) << run.err;
  EXPECT_EQ(ReadWholeFile(d + "/TRV.SAV"), kSave);
  EXPECT_EQ(ReadWholeFile(d + "/fine.png").substr(1, 3), "PNG");
}

// The target keeps the player's file until the sound arrives: a run that
// cannot start leaves it as it was; one that plays replaces it whole.
TEST(NamedOutputFiles, AudioOutReplacesItsTargetOnlyWithTheSound) {
  ScratchGameDir dir;
  const std::string d = dir.path();
  Write(d + "/TRV.SAV", kSave);
  Write(d + "/old.wav", kOld);
  const ProgramRun noWindow = RunTorvaneExactly(
      {"--audio-out=old.wav", "--sound=blaster"}, d,
      {{"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}, {"SDL_VIDEODRIVER", "no-such-driver"},
       {"ASAN_OPTIONS", "detect_leaks=0"}},
      30);
  EXPECT_EQ(noWindow.code, 1) << noWindow.err;
  EXPECT_EQ(ReadWholeFile(d + "/old.wav"), kOld);
  EXPECT_TRUE(Leftovers(d).empty());

  // Too short for the first once-a-second header, long enough for the end.
  for (const char* script : {"wait 400\n", "wait 3000\n"}) {
    Write(d + "/old.wav", kOld);
    const ProgramRun run = Headless(d, {"--audio-out=old.wav"}, script);
    EXPECT_EQ(run.code, 0) << run.err;
    ExpectWholeWave(d + "/old.wav", script);
    EXPECT_TRUE(Leftovers(d).empty()) << script;
  }
  EXPECT_EQ(ReadWholeFile(d + "/TRV.SAV").substr(0, 5), kSave.substr(0, 5));
}

TEST(NamedOutputFiles, FifosAndDirectoriesAreRefusedWithoutWaiting) {
  ScratchGameDir dir;
  const std::string d = dir.path();
  ASSERT_EQ(mkfifo((d + "/pipe").c_str(), 0644), 0);
  ASSERT_EQ(mkfifo((d + "/pipe.png").c_str(), 0644), 0);
  fs::create_directory(d + "/folder");
  struct Case {
    std::string target, said;
  } cases[] = {{"pipe", "FIFO"}, {"folder", "directory"}, {"/dev/null", "not a regular file"},
               {"nowhere/x.wav", "does not exist"}};
  for (const Case& c : cases) {
    const ProgramRun run = Headless(d, {"--audio-out=" + c.target});
    EXPECT_EQ(run.code, 2) << c.target;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << c.target << ": " << run.err;
  }
  const ProgramRun run = Headless(d, {}, "wait 500\nshot pipe.png\nshot folder\nshot after.png\n");
  EXPECT_EQ(run.code, 0);
  EXPECT_NE(run.err.find("shot pipe.png skipped: not a regular file (a FIFO)"), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("shot folder skipped: a directory"), std::string::npos) << run.err;
  EXPECT_TRUE(fs::is_fifo(d + "/pipe.png"));
  EXPECT_TRUE(fs::exists(d + "/after.png"));
  EXPECT_TRUE(Leftovers(d).empty());
}

// A disk that fills: before the first rename the player's old file stays
// and the unfinished one goes; after it, the file is cut to what was
// written whole and its header says so. Either way: said once, the game
// plays to its end, and the exit code is 1.
TEST(NamedOutputFiles, ARecordingThatBreaksOffSaysSoOnceAndEndsWithOne) {
  ScratchGameDir dir;
  const std::string d = dir.path();
  Write(d + "/TRV.SAV", kSave);
  for (rlim_t limit : {rlim_t(100000), rlim_t(300000)}) {
    SCOPED_TRACE(limit);
    Write(d + "/old.wav", kOld);
    ProgramRun run;
    {
      FullDisk full(limit);
      ASSERT_TRUE(full.ok());
      run = Headless(d, {"--audio-out=old.wav"}, "wait 4000\n");
    }
    EXPECT_EQ(run.code, 1);
    const std::string said = "the sound recording to old.wav stopped: the disk is full";
    const size_t at = run.err.find(said);
    EXPECT_NE(at, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("stopped", at + said.size()), std::string::npos) << "said once";
    if (limit < 176400) {
      EXPECT_EQ(ReadWholeFile(d + "/old.wav"), kOld);
    } else {
      ExpectWholeWave(d + "/old.wav", "cut short");
      EXPECT_LE(fs::file_size(d + "/old.wav"), limit);
      EXPECT_GT(fs::file_size(d + "/old.wav"), 176400u);
    }
    EXPECT_TRUE(Leftovers(d).empty());
    // The game itself went on to its normal end, which keeps the settings.
    EXPECT_EQ(fs::file_size(d + "/TRV.SAV"), 11u);
  }
}

// The helper itself, for the writers that come after: a refused target is
// never opened, a discarded output leaves the target as it was.
TEST(NamedOutputFiles, WriteWholeReplacesOrLeavesTheTarget) {
  ScratchGameDir dir;
  const std::string d = dir.path();
  Write(d + "/keep.bin", "old");
  chmod((d + "/keep.bin").c_str(), 0640);
  std::string why;
  ASSERT_TRUE(OutputWriteWhole(d + "/keep.bin", "new!", 4, &why)) << why;
  EXPECT_EQ(ReadWholeFile(d + "/keep.bin"), "new!");
  EXPECT_EQ(fs::status(d + "/keep.bin").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  OutputFile f;
  ASSERT_TRUE(OutputOpen(f, d + "/keep.bin", &why)) << why;
  ASSERT_TRUE(OutputWriteAt(f, 0, "lost", 4));
  OutputDiscard(f);
  EXPECT_EQ(ReadWholeFile(d + "/keep.bin"), "new!");
  EXPECT_TRUE(Leftovers(d).empty());
}

}  // namespace
