// The run-time's files and its error report.
#include "platform/dosfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/machine.h"
#include "platform/machine_internal.h"
#include "platform/soundservice.h"
#include "platform/video.h"

namespace {

// Gives the game file calls that either end the program on an error or store a code for IoResult,
// depending on the checking flag. Reads work on the file itself, while a rewrite collects its data
// in a temporary file that FileClose renames over the old one. Until that close the old contents
// stay intact, and reopening the same DosFile discards the unfinished data. PendingTemps lists the
// temporaries still open, so that FilesAbandonPending can delete them.
bool checking = true;
// The latest failure's code. Successful calls leave it alone, so it lasts until IoResult reads and
// clears it.
int lastError = 0;
std::set<std::string>& PendingTemps() {
  static std::set<std::string> temps;
  return temps;
}

// The fallback covers errno values not listed: FileReset passes file not found, FileRewrite access
// denied.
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

// DOS names are not case-sensitive: a file named trv.dat serves for TRV.DAT.
std::string Resolve(const std::string& name) {
  struct stat st;
  if (stat(name.c_str(), &st) == 0 || name.find('/') != std::string::npos) return name;
  std::string found = name;
  if (DIR* d = opendir(".")) {
    while (dirent* e = readdir(d)) {
      if (strcasecmp(e->d_name, name.c_str()) == 0) {
        found = e->d_name;
        break;
      }
    }
    closedir(d);
  }
  return found;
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

// Reports nothing and deletes an uncommitted temporary. The name field stays, so later errors can
// still show it.
void CloseQuietly(DosFile& f) {
  if (f.handle) std::fclose(f.handle);
  f.handle = nullptr;
  f.writeFailed = false;
  if (!f.tempName.empty()) {
    std::remove(f.tempName.c_str());
    PendingTemps().erase(f.tempName);
    f.tempName.clear();
  }
}

}  // namespace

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
  f.handle = std::fopen(Resolve(name).c_str(), "rb");
  if (!f.handle) return Fail(CodeOfErrno(errno, kIoFileNotFound), name);
  struct stat st;
  // On Linux fopen can open a directory for reading, and only the later reads would fail, so it is
  // refused here.
  if (fstat(fileno(f.handle), &st) == 0 && S_ISDIR(st.st_mode)) {
    CloseQuietly(f);
    return Fail(kIoAccessDenied, name);
  }
  return true;
}

bool FileRewrite(DosFile& f, const std::string& name) {
  CloseQuietly(f);
  f.name = name;
  f.writable = true;
  // The new contents wait beside the old file until the close.
  std::string temp = Resolve(name) + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return Fail(CodeOfErrno(errno, kIoAccessDenied), name);
  // mkstemp creates the file readable by its owner alone, and the rename would carry that mode
  // over to the finished file.
  fchmod(fd, 0644);
  f.handle = fdopen(fd, "w+b");
  if (!f.handle) {
    close(fd);
    std::remove(temp.c_str());
    return Fail(kIoAccessDenied, name);
  }
  f.tempName = temp;
  PendingTemps().insert(temp);
  return true;
}

bool FileRead(DosFile& f, void* buffer, uint32_t bytes) {
  if (!f.handle) return Fail(kIoNotOpen, f.name);
  if (bytes == 0) return true;
  // A short read counts as an error even if some bytes reached the buffer.
  if (std::fread(buffer, 1, bytes, f.handle) != bytes) return Fail(kIoDiskRead, f.name);
  return true;
}

bool FileWrite(DosFile& f, const void* buffer, uint32_t bytes) {
  if (!f.handle) return Fail(kIoNotOpen, f.name);
  if (!f.writable) return Fail(105, f.name);
  if (bytes == 0) return true;
  if (std::fwrite(buffer, 1, bytes, f.handle) != bytes) {
    // Remembered so that FileClose drops the temporary even when the caller ignored this error.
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
  // Bytes still in the stdio buffer are unknown to fstat; without the flush, a file just written
  // could report too small a size.
  std::fflush(f.handle);
  struct stat st;
  if (fstat(fileno(f.handle), &st) != 0) {
    Fail(kIoDiskRead, f.name);
    return -1;
  }
  return static_cast<int64_t>(st.st_size);
}

// The order matters: flush, sync and close come before the rename, so the old file is replaced
// only by finished data. On failure the temporary is removed before Fail, which may end the
// program.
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
  f.tempName.clear();
  PendingTemps().erase(temp);
  // The name is resolved again here, so a rewrite of TRV.DAT replaces an existing trv.dat instead
  // of adding a second file.
  if (!written || !closed || std::rename(temp.c_str(), Resolve(f.name).c_str()) != 0) {
    std::remove(temp.c_str());
    return Fail(kIoDiskWrite, f.name);
  }
  // The rename itself lasts only once the directory is on the disk too.
  const int dir = open(".", O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

// Files being rewritten keep their old contents, since only FileClose renames.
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
  // Codes 1 to 255 become the exit code unchanged; 0, negative or larger ones become 255.
  MachineExit(code > 0 && code < 256 ? code : 255);
}
