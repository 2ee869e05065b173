#include "support/scratch_home.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

struct ScratchHomeOfProcess {
  std::string real, scratch;
  ScratchHomeOfProcess() {
    const char* home = std::getenv("HOME");
    real = home ? home : "";
    std::string pattern = (fs::temp_directory_path() / "torvane-home-XXXXXX").string();
    if (mkdtemp(pattern.data())) scratch = pattern;
    // No scratch folder: HOME points nowhere usable rather than at the real one.
    PointHomeAt(scratch.empty() ? "/nonexistent/torvane-test-home" : scratch);
  }
  ~ScratchHomeOfProcess() {
    std::error_code ec;
    if (!scratch.empty()) fs::remove_all(scratch, ec);
  }
};

ScratchHomeOfProcess& Process() {
  static ScratchHomeOfProcess process;
  return process;
}

// Before main(), so that no test and no child it starts sees the real HOME.
const bool kPointed = (Process(), true);

}  // namespace

const std::string& RealHome() { return Process().real; }
const std::string& ScratchHome() { return Process().scratch; }

void PointHomeAt(const std::string& root) {
  std::error_code ec;
  fs::create_directories(root, ec);
  setenv("HOME", root.c_str(), 1);
  setenv("XDG_DATA_HOME", (root + "/.local/share").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root + "/.config").c_str(), 1);
  setenv("XDG_CACHE_HOME", (root + "/.cache").c_str(), 1);
  setenv("XDG_STATE_HOME", (root + "/.local/state").c_str(), 1);
}
