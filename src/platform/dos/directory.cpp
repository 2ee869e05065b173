// The DOS directory on its two host folders.
#include "platform/dos/directory.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

namespace {

// Lookups turn a bare name into a host path by searching the folders held in these variables,
// ignoring case. Mounting or setting a private folder only changes the variables, so each lookup
// uses whatever is set at that moment. Reads and writes share one search, and differ in which
// folders they try and whether one is made.
std::string dataDir = ".";
std::string playerDir = ".";
std::string keptPlayerDir;  // while a private folder stands in for it
bool sealed = false;

bool IsPlayersName(const std::string& name) {
  for (const char* own : {"TRV.SAV", "TRV.SCR", "SCREEN.VGA"})
    if (strcasecmp(name.c_str(), own) == 0) return true;
  return false;
}

}  // namespace

bool IsDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Join(const std::string& dir, const std::string& name) {
  if (dir == ".") return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// DOS names are not case-sensitive: a file named trv.dat serves for TRV.DAT.
std::string FindIn(const std::string& dir, const std::string& name) {
  struct stat st;
  const std::string exact = Join(dir, name);
  // lstat rather than stat, so a link whose target is missing still counts as found.
  if (lstat(exact.c_str(), &st) == 0) return exact;
  std::string found;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      if (strcasecmp(e->d_name, name.c_str()) == 0) {
        found = Join(dir, e->d_name);
        break;
      }
    }
    closedir(d);
  }
  return found;
}

bool FoldersMake(const std::string& path) {
  if (path.empty() || IsDirectory(path)) return true;
  // The search starts before a trailing slash: "a/b/" gives slash 1 and the parent "a". A slash at
  // 0 ends the recursion at the root.
  const size_t slash = path.find_last_of('/', path.size() > 1 ? path.size() - 2 : 0);
  if (slash != std::string::npos && slash > 0 && !FoldersMake(path.substr(0, slash))) return false;
  if (mkdir(path.c_str(), 0700) == 0) return true;
  // Something else may have made the folder since the check above.
  return errno == EEXIST && IsDirectory(path);
}

void DirectoryMount(const std::string& data, const std::string& player) {
  dataDir = data.empty() ? "." : data;
  playerDir = player.empty() ? "." : player;
}

void DirectoryReset() {
  DirectoryMount(".", ".");
  sealed = false;
}

void DirectorySetPrivate(const std::string& dir) {
  if (!dir.empty()) {
    // Saved only on the first call, so a second private folder does not overwrite the player's
    // own.
    if (!sealed) keptPlayerDir = playerDir;
    playerDir = dir;
    sealed = true;
  } else if (sealed) {
    playerDir = keptPlayerDir;
    sealed = false;
  }
}

std::string DirectoryData() { return dataDir; }
std::string DirectoryPlayer() { return playerDir; }

std::string FolderPathToRead(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  std::string found = FindIn(playerDir, name);
  if (found.empty() && dataDir != playerDir && !(sealed && IsPlayersName(name))) found = FindIn(dataDir, name);
  // A name found nowhere still gets a path, in the player's folder, so the caller's open reports
  // the error.
  return found.empty() ? Join(playerDir, name) : found;
}

std::string FolderPathOfPlayer(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const std::string found = FindIn(playerDir, name);
  return found.empty() ? Join(playerDir, name) : found;
}

std::string FolderPathToWrite(const std::string& name) {
  if (name.find('/') == std::string::npos) FoldersMake(playerDir);
  return FolderPathOfPlayer(name);
}
