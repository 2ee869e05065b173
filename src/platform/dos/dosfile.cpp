// The run-time's files and its error report.
#include "platform/dos/dosfile.h"

#include <dirent.h>
#include <signal.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "platform/backend/backend.h"
#include "platform/dos/devices.h"
#include "platform/dos/directory.h"
#include "platform/dos/soundservice.h"
#include "platform/dos/video.h"

namespace {

bool checking = true;
int lastError = 0;
std::set<std::string>& PendingTemps() {
  static std::set<std::string> temps;
  return temps;
}

int CodeOfErrno(int e, int fallback) {
  switch (e) {
    case ENOENT:
      return kIoFileNotFound;
    case ENOTDIR:
      return 3;  // path not found
    case EMFILE:
    case ENFILE:
      return 4;  // too many open files
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return kIoAccessDenied;
    default:
      return fallback;
  }
}

// Returns false, after ending the program when checking is on.
bool Fail(int code, const std::string& name) {
  if (checking) RunTimeError(code, name);
  lastError = code;
  return false;
}

// Temporary files of a rewrite are named NAME.torvane-tmp-PID-XXXXXX, so
// that they are known for ours and the one that left them can be told.
constexpr const char* kTempMark = ".torvane-tmp-";

// The file a name stands for once every symbolic link on the way is
// followed; the last target need not exist yet.
bool FollowLinks(const std::string& name, std::string* target) {
  std::string path = name;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      *target = path;
      return true;
    }
    std::string to(4096, '\0');
    const ssize_t n = readlink(path.c_str(), to.data(), to.size());
    if (n <= 0 || static_cast<size_t>(n) >= to.size()) return false;
    to.resize(static_cast<size_t>(n));
    path = to[0] == '/' ? to : DirectoryOf(path) + "/" + to;
  }
  return false;  // a loop of links
}

// Only a regular file that the player can both read and write is replaced:
// one made read-only (even for root, who could write it anyway) or
// unreadable is left as it is, and the write counts as failed.
bool MayReplace(const std::string& path, const struct stat& st) {
  if (!S_ISREG(st.st_mode)) return false;
  if ((st.st_mode & S_IRUSR) == 0 || (st.st_mode & S_IWUSR) == 0) return false;
  return access(path.c_str(), R_OK | W_OK) == 0;
}

const char* ErrorText(int code) {
  switch (code) {
    case 2: return "file not found";
    case 3: return "path not found";
    case 4: return "too many open files";
    case 5: return "file access denied";
    case 6: return "invalid file handle";
    case 100: return "disk read error";
    case 101: return "disk write error";
    case 102: return "file not assigned";
    case 103: return "file not open";
    case 104: return "file not open for input";
    case 105: return "file not open for output";
    case 200: return "division by zero";
    case 201: return "range check error";
    case 202: return "stack overflow error";
    case 203: return "heap overflow error";
    case 204: return "invalid pointer operation";
    default: return "internal error";
  }
}

void CloseQuietly(DosFile& f) {
  if (f.handle) std::fclose(f.handle);
  f.handle = nullptr;
  f.writeFailed = false;
  if (!f.tempName.empty()) {
    std::remove(f.tempName.c_str());
    PendingTemps().erase(f.tempName);
    f.tempName.clear();
  }
  f.targetName.clear();
}

}  // namespace

bool FileFollowLinks(const std::string& name, std::string* target) {
  return FollowLinks(name, target);
}

bool FileMayReplace(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && MayReplace(path, st);
}

void FileSetChecking(bool on) { checking = on; }

int IoResult() {
  const int e = lastError;
  lastError = 0;
  return e;
}

bool FileReset(DosFile& f, const std::string& name) {
  CloseQuietly(f);
  f.name = name;
  f.writable = false;
  // Non-blocking, so that a FIFO cannot hold the open; only a regular file
  // is a file to the game.
  const int fd = open(FolderPathToRead(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Fail(CodeOfErrno(errno, kIoFileNotFound), name);
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return Fail(kIoAccessDenied, name);
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  f.handle = fdopen(fd, "rb");
  if (!f.handle) {
    close(fd);
    return Fail(kIoAccessDenied, name);
  }
  return true;
}

bool FilePresent(const std::string& name) {
  struct stat st;
  return lstat(FolderPathToRead(name).c_str(), &st) == 0;
}

bool FileRewrite(DosFile& f, const std::string& name) {
  CloseQuietly(f);
  f.name = name;
  f.writable = true;
  // A link is followed: its target is the player's file, replaced in its
  // own directory so that the rename stays within one file system.
  std::string target;
  if (!FollowLinks(FolderPathToWrite(name), &target)) return Fail(kIoAccessDenied, name);
  struct stat old;
  const bool replacing = stat(target.c_str(), &old) == 0;
  if (replacing && !MayReplace(target, old)) return Fail(kIoAccessDenied, name);
  std::string temp = target + kTempMark + std::to_string(getpid()) + "-XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return Fail(CodeOfErrno(errno, kIoAccessDenied), name);
  // The new file takes the old one's place with its mode and owner; one
  // whose owner cannot be kept is not replaced at all.
  bool kept = true;
  if (replacing) {
    struct stat mine;
    kept = fstat(fd, &mine) == 0 &&
           ((mine.st_uid == old.st_uid && mine.st_gid == old.st_gid) ||
            fchown(fd, old.st_uid, old.st_gid) == 0) &&
           fchmod(fd, old.st_mode & 07777) == 0;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
  }
  f.handle = kept ? fdopen(fd, "w+b") : nullptr;
  if (!f.handle) {
    close(fd);
    std::remove(temp.c_str());
    return Fail(kIoAccessDenied, name);
  }
  f.tempName = temp;
  f.targetName = target;
  PendingTemps().insert(temp);
  return true;
}

bool FileRead(DosFile& f, void* buffer, uint32_t bytes) {
  if (!f.handle) return Fail(kIoNotOpen, f.name);
  if (bytes == 0) return true;
  if (std::fread(buffer, 1, bytes, f.handle) != bytes) return Fail(kIoDiskRead, f.name);
  return true;
}

bool FileWrite(DosFile& f, const void* buffer, uint32_t bytes) {
  if (!f.handle) return Fail(kIoNotOpen, f.name);
  if (!f.writable) return Fail(105, f.name);
  if (bytes == 0) return true;
  if (std::fwrite(buffer, 1, bytes, f.handle) != bytes) {
    f.writeFailed = true;
    return Fail(kIoDiskWrite, f.name);
  }
  return true;
}

bool FileSeek(DosFile& f, uint32_t position) {
  if (!f.handle) return Fail(kIoNotOpen, f.name);
  if (std::fseek(f.handle, static_cast<long>(position), SEEK_SET) != 0) {
    return Fail(kIoDiskRead, f.name);
  }
  return true;
}

int64_t FileSizeOf(DosFile& f) {
  if (!f.handle) {
    Fail(kIoNotOpen, f.name);
    return -1;
  }
  std::fflush(f.handle);
  struct stat st;
  if (fstat(fileno(f.handle), &st) != 0) {
    Fail(kIoDiskRead, f.name);
    return -1;
  }
  return static_cast<int64_t>(st.st_size);
}

bool FileClose(DosFile& f) {
  if (!f.handle) return Fail(kIoNotOpen, f.name);
  if (f.tempName.empty()) {
    std::fclose(f.handle);
    f.handle = nullptr;
    return true;
  }
  // Only a complete, flushed file takes the old one's place.
  const bool written = !f.writeFailed && std::fflush(f.handle) == 0 &&
                       fsync(fileno(f.handle)) == 0;
  f.writeFailed = false;
  const bool closed = std::fclose(f.handle) == 0;
  f.handle = nullptr;
  const std::string temp = f.tempName;
  const std::string target = f.targetName;
  f.tempName.clear();
  f.targetName.clear();
  PendingTemps().erase(temp);
  // Looked at again: the file may have changed since the rewrite began.
  struct stat now;
  const bool mayGo = stat(target.c_str(), &now) != 0 || MayReplace(target, now);
  if (!written || !closed || !mayGo || std::rename(temp.c_str(), target.c_str()) != 0) {
    std::remove(temp.c_str());
    return Fail(mayGo ? kIoDiskWrite : kIoAccessDenied, f.name);
  }
  // The rename itself lasts only once the directory is on the disk too (in
  // a browser: once the page's IndexedDB holds the folder).
  const int dir = open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  if (IsScreenshotName(f.name)) KeepScreenshotPng(target);
  return true;
}

void FilesRemoveStale(const std::string& name) {
  std::string target;
  if (IsScreenshotName(name)) RemoveStaleScreenshotTemps();
  if (!FollowLinks(FolderPathOfPlayer(name), &target)) return;
  const std::string dir = DirectoryOf(target);
  const std::string prefix = BaseName(target) + kTempMark;
  DIR* d = opendir(dir.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    const std::string entry = e->d_name;
    if (entry.compare(0, prefix.size(), prefix) != 0) continue;
    // NAME.torvane-tmp-PID-XXXXXX: a writer that still runs keeps its file.
    const std::string rest = entry.substr(prefix.size());
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || rest.size() - dash != 7) continue;
    if (rest.find_first_not_of("0123456789") != dash) continue;
    const long pid = std::strtol(rest.c_str(), nullptr, 10);
    if (pid <= 0) continue;
    if (pid != getpid() && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)) continue;
    if (PendingTemps().count(dir == "." ? entry : dir + "/" + entry)) continue;
    struct stat st;
    const std::string path = dir + "/" + entry;
    if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) unlink(path.c_str());
  }
  closedir(d);
}

void FilesAbandonPending() {
  for (const std::string& temp : PendingTemps()) std::remove(temp.c_str());
  PendingTemps().clear();
}

void RunTimeError(int code, const std::string& fileName) {
  // Put the screen and the sound back first, so that the report can be
  // read and nothing keeps playing under it.
  BiosSetMode(3);
  SoundServiceStop();
  TextSetColour(7, 0);
  std::string line = "Runtime error " + std::to_string(code) + " (" + ErrorText(code) + ")";
  if (!fileName.empty()) line += " on " + fileName;
  TextWriteLine(line.c_str());
  BackendExit(code > 0 && code < 256 ? code : 255);
}

std::string FileUnreadableCause(const std::string& name) {
  const std::string path = FolderPathToRead(name);
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    struct stat link;
    if (lstat(path.c_str(), &link) == 0) return "a symbolic link that leads nowhere";
    return errno == EACCES ? "permission denied" : "no such file";
  }
  if (S_ISDIR(st.st_mode)) return "a directory, not a regular file";
  if (S_ISFIFO(st.st_mode)) return "a FIFO, not a regular file";
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == EACCES || errno == EPERM ? "permission denied" : std::strerror(errno);
  close(fd);
  return "it cannot be read";
}

bool FileExists(const std::string& name) {
  FileSetChecking(false);
  DosFile f;
  bool opened = FileReset(f, name);
  IoResult();
  if (opened) FileClose(f);
  IoResult();
  FileSetChecking(true);
  return opened;
}
