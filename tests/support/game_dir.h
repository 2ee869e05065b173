// Test support for every subsystem: a scratch game directory and the
// headless machine.
//
//   class MyTest : public GameDirTest {};        // or TEST_F(GameDirTest, ...)
//   TEST_F(MyTest, Something) { ... files in Dir(), machine headless ... }
//
// GameDirTest::SetUp makes a fresh temporary directory, links the data set
// (TORVANE_GAME_DIR/*.DAT) into it, makes it the current directory and
// starts the headless machine with Options(). TearDown returns to the
// previous directory and removes the scratch one. Override Options() (or
// call Restart) to give a script, a heap size, a sound card or a WAV file.
//
// RunTorvane runs the real executable (TORVANE_BINARY --headless) as a
// child process, for end-to-end tests of exit codes and printed text.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/backend/headless.h"

class GameDirTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  virtual HeadlessOptions Options() const { return {}; }

  // Restarts the headless machine (fresh heap, screen, clock, input);
  // fails the test when the script is malformed.
  void Restart(const HeadlessOptions& options);
  const std::string& Dir() const { return dir_; }
  // Path of a file in the scratch directory.
  std::string PathOf(const std::string& name) const { return dir_ + "/" + name; }

 private:
  std::string dir_;
  std::string previousDir_;
};

// A scratch directory with the data set linked in, removed on destruction.
// withData = false gives an empty one (for the missing-file paths).
class ScratchGameDir {
 public:
  explicit ScratchGameDir(bool withData = true);
  ~ScratchGameDir();
  ScratchGameDir(const ScratchGameDir&) = delete;
  ScratchGameDir& operator=(const ScratchGameDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Runs TORVANE_BINARY --headless --data=DIR --files=DIR [--script=FILE]
// args... in DIR, workDir or a fresh ScratchGameDir when workDir is empty,
// which so is the game's whole directory, and returns its exit code (128 + signal when killed; -1 when it could not
// run or outlived timeoutSeconds). The script text, when not empty, is
// written to workDir/test.script first. Standard output is collected into
// *stdoutText when given; standard error passes through to the test log.
int RunTorvane(const std::vector<std::string>& args,
               const std::string& scriptText, std::string* stdoutText,
               const std::string& workDir = "", int timeoutSeconds = 120);

// Runs program args... in dir (its HOME and XDG folders the test process's
// scratch ones); as RunTorvane for the exit code and standard output, and
// standard error into *stderrText when given.
int RunProgram(const std::string& program, const std::vector<std::string>& args,
               const std::string& dir, std::string* stdoutText, int timeoutSeconds = 120,
               std::string* stderrText = nullptr);

// What a run of the real executable printed and how it ended.
struct ProgramRun {
  int code = -1;    // exit code, 128 + signal when killed, -1 when it outlived the timeout
  std::string out;  // standard output
  std::string err;  // standard error
};
// Runs TORVANE_BINARY with exactly these arguments (nothing added) in
// workDir, with the environment changed as given (a null value unsets the
// variable), and collects both outputs.
ProgramRun RunTorvaneExactly(const std::vector<std::string>& args, const std::string& workDir,
                             const std::vector<std::pair<std::string, const char*>>& env = {},
                             int timeoutSeconds = 60);

// The whole content of a file ("" when it cannot be read).
std::string ReadWholeFile(const std::string& path);
