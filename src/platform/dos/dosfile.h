// The run-time's files: opened by bare name in the game's directory, which
// the machine makes of the data set and the player's folder (folders.h).
// An operation that fails while I/O checking is on ends the program with
// the run-time error report ("Runtime error N (...) on NAME"), after the
// text screen is restored and the sound service stopped. With checking off
// ({$I-}) the error is kept for IoResult instead.
//
// Files opened with FileRewrite replace the old file only when they are
// closed: the new contents go to a temporary file that is renamed over the
// old one, so a crash or a full disk never leaves a half-written file. A
// rewrite whose write failed is thrown away at the close, which reports
// the write error again for callers that look only once at the end.
//
// Only regular files are opened. A rewrite follows symbolic links and
// keeps the replaced file's mode and owner; it refuses (access denied) to
// replace anything but a regular file the player may read and write.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

struct DosFile {
  std::FILE* handle = nullptr;
  std::string name;      // as the game gave it
  std::string tempName;  // non-empty while a rewrite is pending
  std::string targetName;  // the file the rewrite replaces, links followed
  bool writable = false;
  bool writeFailed = false;  // the new contents are incomplete
};

void FileSetChecking(bool on);  // {$I+} / {$I-}; on by default
// Last error code since the previous call (0 none), then cleared.
int IoResult();

bool FileReset(DosFile& f, const std::string& name);    // open for reading
bool FileRewrite(DosFile& f, const std::string& name);  // create anew
// True when anything at all goes by the name (even what cannot be read).
bool FilePresent(const std::string& name);
// True when the file can be opened for reading; never fails, never creates.
bool FileExists(const std::string& name);
// Why FileExists is false for the name, in plain words ("permission
// denied", "a directory", ...).
std::string FileUnreadableCause(const std::string& name);
// Removes the temporary files that writers of the name, since ended
// without closing (killed), left beside it.
void FilesRemoveStale(const std::string& name);
bool FileRead(DosFile& f, void* buffer, uint32_t bytes);   // all or error
bool FileWrite(DosFile& f, const void* buffer, uint32_t bytes);
bool FileSeek(DosFile& f, uint32_t position);
int64_t FileSizeOf(DosFile& f);  // -1 on error
bool FileClose(DosFile& f);

// The run-time error report and the end of the program.
[[noreturn]] void RunTimeError(int code, const std::string& fileName);

// Run-time error codes, as the Pascal run-time numbers them.
enum : int {
  kIoFileNotFound = 2,
  kIoAccessDenied = 5,
  kIoDiskRead = 100,
  kIoDiskWrite = 101,
  kIoNotOpen = 103,
};
