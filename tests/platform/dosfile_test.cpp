// The run-time's files: bare names in the current directory, checked and
// unchecked errors, and rewrites that replace a file only when complete.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/dosfile.h"
#include "platform/machine.h"
#include "platform/video.h"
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
