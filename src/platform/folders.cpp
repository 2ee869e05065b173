// The data set and the player's folder behind the game's one directory.
#include "platform/folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/dos/directory.h"
#include "platform/dos/output_file.h"

#ifndef TORVANE_DATA_FROM_BIN
// Settles the two host folders behind the game's directory, one for the data set and one for the
// player's files, and mounts both in a single call once every check has passed. FoldersChoose
// walks the candidate list and takes the first place that holds TRV.DAT, unless an option names
// the folder outright. The helpers under it build default paths from the XDG variables, then HOME,
// then the password database, and end at the root folder. A refused choice returns before the
// mount, with the reason in *why.
#define TORVANE_DATA_FROM_BIN "../share/games/torvane"
#endif

namespace {

bool Holds(const std::string& dir, const char* name) { return !FindIn(dir, name).empty(); }

std::string HomeDir() {
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return home;
  if (const passwd* pw = getpwuid(getuid())) {
    if (pw->pw_dir && pw->pw_dir[0] == '/') return pw->pw_dir;
  }
  return "/";
}

// An XDG variable counts only when it holds an absolute path.
std::string XdgDir(const char* variable, const char* fallbackUnderHome) {
  const char* value = std::getenv(variable);
  if (value && value[0] == '/') return value;
  return Join(HomeDir(), fallbackUnderHome);
}

// Serves the messages only; the mounted paths stay as they were given. If getcwd fails, the
// relative path comes back unchanged, so there is still something to print.
std::string Absolute(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char* cwd = getcwd(nullptr, 0);
  if (!cwd) return path;
  std::string full = cwd;
  std::free(cwd);
  return path == "." ? full : full + "/" + path;
}

}  // namespace

std::string FoldersExecutableDir() {
  std::string self(4096, '\0');
  // readlink writes no terminator and returns the length, so the string is cut to n afterwards.
  const ssize_t n = readlink("/proc/self/exe", self.data(), self.size() - 1);
  if (n <= 0) return "";
  self.resize(static_cast<size_t>(n));
  const size_t slash = self.rfind('/');
  // "/opt/bin/torvane" gives "/opt/bin"; for "/torvane" the slash is at 0 and one character is
  // kept, giving "/" and not an empty string.
  return slash == std::string::npos ? "" : self.substr(0, slash == 0 ? 1 : slash);
}

std::vector<std::string> FoldersDataCandidates(const std::string& dataOption) {
  if (!dataOption.empty()) return {dataOption};
  std::vector<std::string> places = {"."};
  const std::string exe = FoldersExecutableDir();
  if (!exe.empty()) {
    places.push_back(exe + "/game");  // a build tree
    places.push_back(exe + "/" TORVANE_DATA_FROM_BIN);  // an installed tree, wherever it was moved
  }
  return places;
}

std::string FoldersDefaultPlayerDir() { return XdgDir("XDG_DATA_HOME", ".local/share") + "/torvane"; }

std::string FoldersConfigFile() {
  return XdgDir("XDG_CONFIG_HOME", ".config") + "/torvane/torvane.cfg";
}

bool FoldersChoose(const FolderRequest& request, std::string* why, std::string* notice) {
  notice->clear();
  std::string data;
  for (const std::string& place : FoldersDataCandidates(request.dataOption)) {
    // A folder named by --data= is taken without looking for TRV.DAT, so data can only stay empty
    // when no option was given.
    if (!request.dataOption.empty() || Holds(place, "TRV.DAT")) {
      data = place;
      break;
    }
  }
  if (data.empty()) {
    *why = "no data set found (TRV.DAT is in none of";
    for (const std::string& place : FoldersDataCandidates("")) *why += " '" + Quoted(Absolute(place), 200) + "'";
    *why += "); name its folder with --data=DIR";
    return false;
  }
  if (!request.dataOption.empty() && !IsDirectory(data)) {
    *why = "--data='" + Quoted(data, 200) + "' is not a folder";
    return false;
  }
  std::string files;
  if (!request.filesOption.empty()) {
    files = request.filesOption;
    if (!FoldersMake(files) || !IsDirectory(files)) {
      *why = "--files='" + Quoted(files, 200) + "' is not a folder that can be made";
      return false;
    }
  } else if (Holds(".", "TRV.SAV") || Holds(".", "TRV.SCR")) {
    // A player of the game as it ran from its build tree: their files stay
    // where they are, never moved behind their back.
    files = '.';
    *notice = "Torvane keeps using the player's files in this folder: " + Absolute(".");
  } else {
    files = FoldersDefaultPlayerDir();
  }
  DirectoryMount(data, files);
  return true;
}

void FoldersReset() { DirectoryReset(); }

std::string FoldersDataDir() { return DirectoryData(); }
std::string FoldersPlayerDir() { return DirectoryPlayer(); }
