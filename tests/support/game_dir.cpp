/*
 * Gives tests private directories to run in and runs programs as child processes. A scratch
 * directory holds links to the shared data files, so whatever a run writes stays apart from them
 * and goes when the owner is destroyed or torn down. The runners fork, move the child into a given
 * directory, collect its output through pipes until end of file or a deadline, then reap it and
 * turn its wait status into one number. Fixture tests instead change the test process's own
 * directory and start the headless backend there.
 */
#include "support/game_dir.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string MakeScratchDir() {
  std::string pattern = (fs::temp_directory_path() / "torvane-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the pattern must be a writable string. An empty result
  // means failure, and the callers test for it.
  if (!mkdtemp(pattern.data())) return "";
  return pattern;
}

// Only the data files: whatever the game writes (TRV.SAV, shots) must land
// in the scratch directory, never in the shared data set.
void LinkDataSet(const std::string& dir) {
  std::error_code ec;
  // With ec given, a data directory that cannot be opened yields an empty loop rather than an
  // exception.
  for (const auto& entry : fs::directory_iterator(TORVANE_GAME_DIR, ec)) {
    const std::string name = entry.path().filename().string();
    // The length test comes first because size() - 4 would wrap round for a shorter name and make
    // substr throw.
    if (name.size() < 4 || name.substr(name.size() - 4) != ".DAT") continue;
    fs::create_symlink(entry.path(), fs::path(dir) / name, ec);
  }
}

}  // namespace

ScratchGameDir::ScratchGameDir(bool withData) : path_(MakeScratchDir()) {
  if (withData && !path_.empty()) LinkDataSet(path_);
}

ScratchGameDir::~ScratchGameDir() {
  std::error_code ec;
  // remove_all deletes symbolic links without following them, so the shared data files survive.
  if (!path_.empty()) fs::remove_all(path_, ec);
}

void GameDirTest::SetUp() {
  std::error_code ec;
  // Taken before the chdir below, since TearDown needs it to find the way back.
  previousDir_ = fs::current_path(ec).string();
  dir_ = MakeScratchDir();
  ASSERT_FALSE(dir_.empty()) << "no scratch directory";
  LinkDataSet(dir_);
  ASSERT_EQ(chdir(dir_.c_str()), 0);
  Restart(Options());
}

void GameDirTest::TearDown() {
  // Leave the scratch directory before deleting it, or later tests would start in a directory that
  // no longer exists.
  if (!previousDir_.empty() && chdir(previousDir_.c_str()) != 0) {
    ADD_FAILURE() << "cannot return to " << previousDir_;
  }
  std::error_code ec;
  if (!dir_.empty()) fs::remove_all(dir_, ec);
}

void GameDirTest::Restart(const HeadlessOptions& options) {
  std::string error;
  ASSERT_TRUE(HeadlessStart(options, &error)) << error;
}

// A file that cannot be opened gives the same empty string as an empty file; callers that care
// must check for existence separately.
std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int RunTorvane(const std::vector<std::string>& args,
               const std::string& scriptText, std::string* stdoutText,
               const std::string& workDir, int timeoutSeconds) {
  // Declared at function level so that a directory made here outlives the run and is removed on
  // return.
  std::unique_ptr<ScratchGameDir> scratch;
  std::string dir = workDir;
  if (dir.empty()) {
    scratch = std::make_unique<ScratchGameDir>();
    dir = scratch->path();
  }
  // The scratch directory is the game's whole directory: data set and the
  // player's files, as on the machine the game was written for.
  std::vector<std::string> argv = {"--headless", "--data=" + dir, "--files=" + dir};
  if (!scriptText.empty()) {
    const std::string scriptPath = dir + "/test.script";
    std::ofstream(scriptPath, std::ios::binary) << scriptText;
    argv.push_back("--script=" + scriptPath);
  }
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProgram(TORVANE_BINARY, argv, dir, stdoutText, timeoutSeconds);
}

// Returns the program's exit code, 128 plus the signal number if a signal ended it (134 for
// SIGABRT, 6), or -1 for a failed set-up or a timeout. The child itself exits with 126 if it
// cannot enter dir and 127 if execv fails.
int RunProgram(const std::string& program, const std::vector<std::string>& args,
               const std::string& dir, std::string* stdoutText, int timeoutSeconds,
               std::string* stderrText) {
  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), args.begin(), args.end());
  // Errors go to a temporary file, not a second pipe, so the loop below has one descriptor to
  // drain and the child cannot block on unread error text.
  FILE* errors = stderrText ? std::tmpfile() : nullptr;
  if (stderrText && !errors) return -1;
  int out[2];
  if (pipe(out) != 0) return -1;
  const pid_t pid = fork();
  if (pid < 0) {
    close(out[0]);
    close(out[1]);
    return -1;
  }
  if (pid == 0) {
    dup2(out[1], 1);
    if (errors) dup2(fileno(errors), 2);
    close(out[0]);
    close(out[1]);
    if (chdir(dir.c_str()) != 0) _exit(126);
    std::vector<char*> cargs;
    for (auto& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    execv(cargs[0], cargs.data());
    _exit(127);
  }
  // While the parent held this write end open, read would never report end of file.
  close(out[1]);
  std::string collected;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  bool timedOut = false;
  for (;;) {
    // Worked out anew on each pass, so a child that keeps printing cannot push the deadline back.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    pollfd p{out[0], POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    collected.append(buffer, static_cast<size_t>(n));
  }
  close(out[0]);
  if (timedOut) kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (stdoutText) *stdoutText = collected;
  if (errors) {
    stderrText->clear();
    // The child wrote through the same open file and moved the shared offset to the end.
    std::rewind(errors);
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, errors)) > 0) stderrText->append(buffer, n);
    std::fclose(errors);
  }
  if (timedOut) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

ProgramRun RunTorvaneExactly(const std::vector<std::string>& args, const std::string& workDir,
                             const std::vector<std::pair<std::string, const char*>>& env,
                             int timeoutSeconds) {
  ProgramRun run;
  std::vector<std::string> argv = {TORVANE_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  int out[2], err[2];
  if (pipe(out) != 0) return run;
  if (pipe(err) != 0) {
    close(out[0]);
    close(out[1]);
    return run;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    dup2(err[1], 2);
    for (int fd : {out[0], out[1], err[0], err[1]}) close(fd);
    if (chdir(workDir.c_str()) != 0) _exit(126);
    // A null value removes the variable from the child's environment; the test process's own stays
    // unchanged.
    for (const auto& [name, value] : env) {
      if (value) setenv(name.c_str(), value, 1);
      else unsetenv(name.c_str());
    }
    std::vector<char*> cargs;
    for (auto& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    execv(cargs[0], cargs.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  if (pid < 0) {
    close(out[0]);
    close(err[0]);
    return run;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  bool timedOut = false;
  // Both pipes are watched together: draining one to its end first could deadlock with a child
  // blocked on the other, full one.
  pollfd p[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* text[2] = {&run.out, &run.err};
  int open = 2;
  while (open > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    const int ready = poll(p, 2, static_cast<int>(left.count()));
    if (ready <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      // A closed pipe may report POLLHUP without POLLIN; it must still be read to get the 0 that
      // ends it.
      if (p[i].fd < 0 || !(p[i].revents & (POLLIN | POLLHUP))) continue;
      char buffer[4096];
      const ssize_t n = read(p[i].fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        close(p[i].fd);
        // poll skips negative descriptors, so the finished stream drops out while p and text keep
        // matching indices.
        p[i].fd = -1;
        --open;
        continue;
      }
      text[i]->append(buffer, static_cast<size_t>(n));
    }
  }
  for (const pollfd& q : p)
    if (q.fd >= 0) close(q.fd);
  if (timedOut) kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Tested first, because a child killed at the deadline would otherwise count as 128 + 9 = 137.
  if (timedOut) run.code = -1;
  else if (WIFEXITED(status)) run.code = WEXITSTATUS(status);
  else if (WIFSIGNALED(status)) run.code = 128 + WTERMSIG(status);
  return run;
}
