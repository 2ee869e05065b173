// The run-time's files: bare names in the current directory, checked and
// unchecked errors, and rewrites that replace a file only when complete.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/dos/dosfile.h"
#include "platform/machine.h"
#include "platform/dos/video.h"
#include "support/full_disk.h"
#include "support/game_dir.h"

namespace {

class DosFiles : public GameDirTest {
 protected:
  // Files beginning with `name` in the scratch directory: the file itself
  // and any temporary file left beside it.
  int EntriesNamed(const std::string& name) const {
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(Dir())) {
      entries += e.path().filename().string().rfind(name, 0) == 0;
    }
    return entries;
  }
  static std::string ScreenRow(int row) {
    std::string text;
    for (int col = 0; col < 80; ++col) text += static_cast<char>(TextCell(col, row) & 0xFF);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
};

TEST_F(DosFiles, ReadsByBareNameInTheCurrentDirectory) {
  std::ofstream("NOTE.TXT", std::ios::binary) << "hello";
  DosFile f;
  ASSERT_TRUE(FileReset(f, "NOTE.TXT"));
  EXPECT_EQ(FileSizeOf(f), 5);
  char text[6] = {};
  ASSERT_TRUE(FileRead(f, text, 5));
  EXPECT_STREQ(text, "hello");
  EXPECT_TRUE(FileClose(f));
}

// The old file stays whole until the new one is closed; then it is
// replaced in one step and no temporary file is left.
TEST_F(DosFiles, RewriteReplacesOnlyAtClose) {
  std::ofstream("TRV.SAV", std::ios::binary) << "old contents";
  DosFile f;
  ASSERT_TRUE(FileRewrite(f, "TRV.SAV"));
  ASSERT_TRUE(FileWrite(f, "new", 3));
  EXPECT_EQ(ReadWholeFile("TRV.SAV"), "old contents");
  ASSERT_TRUE(FileClose(f));
  EXPECT_EQ(ReadWholeFile("TRV.SAV"), "new");
  EXPECT_EQ(EntriesNamed("TRV.SAV"), 1);
}

// A write that runs into a full disk fails after the writes before it went
// through. Such a rewrite must never take the old file's place, and its
// close says so even after the write's own error was read.
TEST_F(DosFiles, FailedWriteLeavesTheOldFileAtClose) {
  std::ofstream("TRV.SCR", std::ios::binary) << "scores";
  FileSetChecking(false);
  DosFile f;
  ASSERT_TRUE(FileRewrite(f, "TRV.SCR"));
  ASSERT_TRUE(FileWrite(f, "head", 4));
  const std::vector<uint8_t> big(256 * 1024, 0x5A);
  bool wrote;
  {
    FullDisk disk(64 * 1024);
    ASSERT_TRUE(disk.ok());
    wrote = FileWrite(f, big.data(), static_cast<uint32_t>(big.size()));
  }
  EXPECT_FALSE(wrote);
  EXPECT_EQ(IoResult(), kIoDiskWrite);
  EXPECT_FALSE(FileClose(f));
  EXPECT_EQ(IoResult(), kIoDiskWrite);
  FileSetChecking(true);
  const std::string kept = ReadWholeFile("TRV.SCR");
  EXPECT_TRUE(kept == "scores") << "TRV.SCR holds " << kept.size() << " bytes";
  EXPECT_EQ(EntriesNamed("TRV.SCR"), 1);

  // The same file variable rewrites cleanly afterwards.
  ASSERT_TRUE(FileRewrite(f, "TRV.SCR"));
  ASSERT_TRUE(FileWrite(f, "new", 3));
  ASSERT_TRUE(FileClose(f));
  EXPECT_EQ(ReadWholeFile("TRV.SCR"), "new");
}

// A program that ends with a rewrite still open leaves the old file as it
// was, and no temporary file behind.
TEST_F(DosFiles, AbandonedRewriteKeepsTheOldFile) {
  std::ofstream("TRV.SCR", std::ios::binary) << "scores";
  EXPECT_EQ(MachineRun([] {
              static DosFile f;
              FileRewrite(f, "TRV.SCR");
              FileWrite(f, "x", 1);
              MachineExit(0);
            }),
            0);
  EXPECT_EQ(ReadWholeFile("TRV.SCR"), "scores");
  EXPECT_EQ(EntriesNamed("TRV.SCR"), 1);
}

// With checking on, a failure ends the program with the run-time's report,
// readable on the text screen, and the error code as the exit code.
TEST_F(DosFiles, CheckedErrorEndsWithTheReport) {
  EXPECT_EQ(MachineRun([] {
              static DosFile f;
              FileReset(f, "TRVS.MISSING");
            }),
            2);
  EXPECT_EQ(BiosVideoMode(), 3);
  EXPECT_EQ(ScreenRow(0), "Runtime error 2 (file not found) on TRVS.MISSING");

  std::ofstream("SHORT.DAT", std::ios::binary) << "abc";
  EXPECT_EQ(MachineRun([] {
              static DosFile f;
              FileReset(f, "SHORT.DAT");
              uint8_t buffer[10];
              FileRead(f, buffer, 10);
            }),
            100);
  EXPECT_EQ(ScreenRow(0), "Runtime error 100 (disk read error) on SHORT.DAT");
}

// With checking off the error waits in IoResult, which clears it.
TEST_F(DosFiles, UncheckedErrorsGoToIoResult) {
  FileSetChecking(false);
  DosFile f;
  EXPECT_FALSE(FileReset(f, "NOPE.DAT"));
  EXPECT_EQ(IoResult(), kIoFileNotFound);
  EXPECT_EQ(IoResult(), 0);
  uint8_t byte;
  EXPECT_FALSE(FileRead(f, &byte, 1));
  EXPECT_EQ(IoResult(), kIoNotOpen);
  std::ofstream("ONE.DAT", std::ios::binary) << "1";
  ASSERT_TRUE(FileReset(f, "one.dat"));  // DOS names ignore case
  EXPECT_FALSE(FileWrite(f, "x", 1));
  EXPECT_NE(IoResult(), 0);
  EXPECT_TRUE(FileClose(f));
  FileSetChecking(true);
}

// The data set is there under its DOS names.
TEST_F(DosFiles, DataSetIsLinkedIn) {
  DosFile f;
  ASSERT_TRUE(FileReset(f, "TRV.DAT"));
  EXPECT_GT(FileSizeOf(f), 768);
  FileClose(f);
}

}  // namespace

namespace {

mode_t ModeOf(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

bool Rewrite(const std::string& name, const std::string& contents) {
  FileSetChecking(false);
  DosFile f;
  bool ok = FileRewrite(f, name) && FileWrite(f, contents.data(), uint32_t(contents.size()));
  if (f.handle) ok = FileClose(f) && ok;
  IoResult();
  FileSetChecking(true);
  return ok;
}

// A replaced file keeps what the player gave it: its mode, its owner, and
// (through a link) its place.
TEST_F(DosFiles, RewriteKeepsModeOwnerAndLinks) {
  std::ofstream("MODE.SAV") << "old";
  chmod("MODE.SAV", 0604);
  ASSERT_TRUE(Rewrite("MODE.SAV", "new"));
  EXPECT_EQ(ModeOf("MODE.SAV") & 07777, 0604u);
  EXPECT_EQ(ReadWholeFile("MODE.SAV"), "new");

  // Two links, the second relative to its own directory.
  std::filesystem::create_directories("deep/er");
  std::ofstream("deep/er/real.sav") << "old";
  std::filesystem::create_symlink("er/real.sav", "deep/link.sav");
  std::filesystem::create_symlink("deep/link.sav", "LINK.SAV");
  ASSERT_TRUE(Rewrite("LINK.SAV", "through"));
  EXPECT_TRUE(S_ISLNK(ModeOf("LINK.SAV")));
  EXPECT_TRUE(S_ISLNK(ModeOf("deep/link.sav")));
  EXPECT_EQ(ReadWholeFile("deep/er/real.sav"), "through");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("deep/er"),
                          std::filesystem::directory_iterator{}),
            1) << "a temporary file was left beside the target";

  // A loop of links is no file at all.
  std::filesystem::create_symlink("LOOP.B", "LOOP.A");
  std::filesystem::create_symlink("LOOP.A", "LOOP.B");
  EXPECT_FALSE(Rewrite("LOOP.A", "x"));
  EXPECT_TRUE(S_ISLNK(ModeOf("LOOP.A")));

  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another owner";
  std::ofstream("OWNED.SAV") << "old";
  ASSERT_EQ(chown("OWNED.SAV", 65534, 65533), 0);
  ASSERT_TRUE(Rewrite("OWNED.SAV", "new"));
  struct stat st;
  ASSERT_EQ(stat("OWNED.SAV", &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65533u);
  EXPECT_EQ(ReadWholeFile("OWNED.SAV"), "new");
}

// Only regular files are files: a FIFO never holds an open (nobody writes
// to it), and neither it nor a directory can be read or replaced.
TEST_F(DosFiles, OnlyRegularFilesOpen) {
  ASSERT_EQ(mkfifo("PIPE.SAV", 0644), 0);
  std::filesystem::create_directory("DIR.SAV");
  for (const char* name : {"PIPE.SAV", "DIR.SAV"}) {
    SCOPED_TRACE(name);
    FileSetChecking(false);
    DosFile f;
    EXPECT_FALSE(FileReset(f, name));
    EXPECT_EQ(IoResult(), kIoAccessDenied);
    FileSetChecking(true);
    EXPECT_TRUE(FilePresent(name));
    EXPECT_FALSE(Rewrite(name, "x"));
  }
  EXPECT_TRUE(S_ISFIFO(ModeOf("PIPE.SAV")));
  EXPECT_TRUE(S_ISDIR(ModeOf("DIR.SAV")));
  EXPECT_FALSE(FilePresent("NONE.SAV"));
}

// A file the player made read-only (or unreadable) is not replaced, by
// root neither, and a new file gets the mode the player's umask allows.
TEST_F(DosFiles, ReadOnlyFilesAreNotReplaced) {
  for (mode_t mode : {0444, 0400, 0200, 0}) {
    SCOPED_TRACE(mode);
    std::remove("RO.SAV");
    std::ofstream("RO.SAV") << "kept";
    chmod("RO.SAV", mode);
    EXPECT_FALSE(Rewrite("RO.SAV", "new"));
    EXPECT_EQ(ModeOf("RO.SAV") & 07777, mode);
    chmod("RO.SAV", 0644);
    EXPECT_EQ(ReadWholeFile("RO.SAV"), "kept");
    EXPECT_EQ(EntriesNamed("RO.SAV"), 1);
  }
  const mode_t mask = umask(027);
  EXPECT_TRUE(Rewrite("FRESH.SAV", "new"));
  umask(mask);
  EXPECT_EQ(ModeOf("FRESH.SAV") & 07777, 0640u);
}

// A rewrite's temporary file says whose it is; what a killed run left is
// removed, what a running one writes and what is not ours stay.
TEST_F(DosFiles, StaleTemporaryFilesOfKilledRunsAreRemoved) {
  DosFile open;
  ASSERT_TRUE(FileRewrite(open, "TRV.SAV"));
  const std::string mine = open.tempName;
  EXPECT_EQ(mine.rfind("TRV.SAV.torvane-tmp-" + std::to_string(getpid()) + "-", 0), 0u) << mine;

  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const std::string dead = "TRV.SAV.torvane-tmp-" + std::to_string(gone) + "-Ab12Cd";
  const std::string living = "TRV.SAV.torvane-tmp-1-Ab12Cd";  // init never ends
  const std::string others[] = {"TRV.SAV.bak", "TRV.SAV.torvane-tmp-x-Ab12Cd",
                                "TRV.SCR.torvane-tmp-" + std::to_string(gone) + "-Ab12Cd"};
  for (const std::string& name : {dead, living}) std::ofstream(name) << "partial";
  for (const std::string& name : others) std::ofstream(name) << "not ours";
  FilesRemoveStale("TRV.SAV");
  EXPECT_FALSE(std::filesystem::exists(dead));
  EXPECT_TRUE(std::filesystem::exists(living));
  EXPECT_TRUE(std::filesystem::exists(mine)) << "the rewrite under way was removed";
  for (const std::string& name : others) EXPECT_TRUE(std::filesystem::exists(name)) << name;
  EXPECT_TRUE(FileClose(open));

  // Beside a link's target, where that target's rewrites wait.
  std::filesystem::create_directory("away");
  std::filesystem::create_symlink("away/score.dat", "TRV.SCR");
  const std::string there = "away/score.dat.torvane-tmp-" + std::to_string(gone) + "-Zz99Yy";
  std::ofstream(there) << "partial";
  FilesRemoveStale("TRV.SCR");
  EXPECT_FALSE(std::filesystem::exists(there));
}

}  // namespace
