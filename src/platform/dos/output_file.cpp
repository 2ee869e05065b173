// Files an option names for the machine to write, written beside the target
// and renamed onto it, never over one of the game's own files.
#include "platform/dos/output_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/dos/dosfile.h"
#include "platform/dos/devices.h"
#include "platform/dos/directory.h"

namespace {

// The player's files are the machine's to keep; the data files are named
// by the game at start (OutputProtectNames).
std::vector<std::string>& OwnNames() {
  static std::vector<std::string> names = {"TRV.SAV", "TRV.SCR", "SCREEN.VGA"};
  return names;
}

bool IsGameFileName(const char* name) {
  for (const std::string& own : OwnNames())
    if (strcasecmp(name, own.c_str()) == 0) return true;
  return false;
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string ErrnoText(int e) {
  switch (e) {
    case ENOENT: return "its directory does not exist";
    case ENOTDIR: return "a part of its path is not a directory";
    case EACCES:
    case EPERM: return "permission denied";
    case EROFS: return "read-only file system";
    case ENOSPC: return "the disk is full";
    case EDQUOT: return "the disk quota is used up";
    default: return std::strerror(e);
  }
}

bool Fail(std::string* why, const std::string& text) {
  if (why) *why = text;
  return false;
}

}  // namespace

const std::vector<std::string>& OutputGameFileNames() { return OwnNames(); }

void OutputProtectName(const char* name) {
  if (!IsGameFileName(name)) OwnNames().push_back(name);
}

// The game's directory is two folders (directory.h): its files are looked
// for in both.
bool OutputIsGameFile(const std::string& path) {
  std::string target;
  if (!FileFollowLinks(path, &target)) return false;
  struct stat st;
  const bool exists = stat(target.c_str(), &st) == 0;
  for (const std::string& folder : {DirectoryPlayer(), DirectoryData()}) {
    struct stat here, dir;
    if (stat(folder.c_str(), &here) != 0) continue;
    // A file not made yet is the game's when its name is one of the game's,
    // in the game's directory: the game would make it there.
    if (!exists) {
      if (stat(DirectoryOf(target).c_str(), &dir) == 0 && SameFile(dir, here) &&
          IsGameFileName(BaseName(target).c_str()))
        return true;
      continue;
    }
    if (DIR* d = opendir(folder.c_str())) {
      bool own = false;
      while (dirent* e = readdir(d)) {
        struct stat game;
        const std::string entry = folder + "/" + e->d_name;
        if (IsGameFileName(e->d_name) && stat(entry.c_str(), &game) == 0 && SameFile(game, st)) {
          own = true;
          break;
        }
      }
      closedir(d);
      if (own) return true;
    }
  }
  return false;
}

std::string OutputRefusal(const std::string& path) {
  std::string target;
  if (!FileFollowLinks(path, &target)) return "a loop of symbolic links";
  if (OutputIsGameFile(path)) return "one of the game's own files";
  struct stat st;
  if (stat(target.c_str(), &st) != 0) return "";
  if (S_ISDIR(st.st_mode)) return "a directory";
  if (S_ISFIFO(st.st_mode)) return "not a regular file (a FIFO)";
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  if (!FileMayReplace(target)) return "a file that may not be written";
  return "";
}

bool OutputOpen(OutputFile& f, const std::string& path, std::string* why) {
  OutputDiscard(f);
  const std::string refusal = OutputRefusal(path);
  if (!refusal.empty()) return Fail(why, refusal);
  std::string target;
  FileFollowLinks(path, &target);
  // What a killed run of ours left beside it goes first.
  FilesRemoveStale(target);
  std::string temp = target + ".torvane-tmp-" + std::to_string(getpid()) + "-XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return Fail(why, ErrnoText(errno));
  // A replaced file keeps its mode; a new one gets what the umask leaves.
  struct stat old;
  if (stat(target.c_str(), &old) == 0) {
    fchmod(fd, old.st_mode & 07777);
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
  }
  f.fd = fd;
  f.target = target;
  f.temp = temp;
  return true;
}

bool OutputWriteAt(OutputFile& f, uint64_t offset, const void* data, size_t bytes) {
  if (f.fd < 0) return false;
  const auto* p = static_cast<const uint8_t*>(data);
  while (bytes > 0) {
    const ssize_t n = pwrite(f.fd, p, bytes, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    offset += static_cast<uint64_t>(n);
    bytes -= static_cast<size_t>(n);
  }
  return true;
}

bool OutputCommit(OutputFile& f, std::string* why) {
  if (f.fd < 0) return Fail(why, "not open");
  if (f.temp.empty()) return true;
  if (fsync(f.fd) != 0) {
    const int e = errno;
    OutputDiscard(f);
    return Fail(why, ErrnoText(e));
  }
  // Looked at again: what stands there now may have changed since the open.
  const std::string refusal = OutputRefusal(f.target);
  if (!refusal.empty()) {
    OutputDiscard(f);
    return Fail(why, refusal);
  }
  if (std::rename(f.temp.c_str(), f.target.c_str()) != 0) {
    const int e = errno;
    OutputDiscard(f);
    return Fail(why, ErrnoText(e));
  }
  f.temp.clear();
  const int dir = open(DirectoryOf(f.target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

void OutputDiscard(OutputFile& f) {
  if (f.fd >= 0) close(f.fd);
  f.fd = -1;
  if (!f.temp.empty()) unlink(f.temp.c_str());
  f.temp.clear();
  f.target.clear();
}

bool OutputWriteWhole(const std::string& path, const void* data, size_t bytes, std::string* why) {
  OutputFile f;
  if (!OutputOpen(f, path, why)) return false;
  if (!OutputWriteAt(f, 0, data, bytes)) {
    const int e = errno;
    OutputDiscard(f);
    return Fail(why, ErrnoText(e));
  }
  if (!OutputCommit(f, why)) return false;
  const bool closed = close(f.fd) == 0;
  f.fd = -1;
  OutputDiscard(f);
  return closed || Fail(why, "the file could not be closed");
}

// A line as an error message may show it: shortened, and with control
// characters (a terminal's escape sequences) and other bytes outside
// printable ASCII written as \xNN.
std::string Quoted(const std::string& line, size_t shown) {
  std::string q;
  for (size_t i = 0; i < line.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    std::string one(1, static_cast<char>(c));
    if (c < 32 || c >= 127 || c == '\\') {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      one = hex;
    }
    if (q.size() + one.size() > shown) return q + "...";
    q += one;
  }
  return q;
}
