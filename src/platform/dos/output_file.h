// Files that an option names for the machine to write: the sound recording
// (--audio-out), a script's screenshots, screen2png's picture.
//
// The target is never opened before its new contents are ready: they go to
// a temporary file beside it (NAME.torvane-tmp-PID-XXXXXX) that is renamed
// onto it. So a run that fails to start, or a write that fails before the
// rename, leaves the target as it was. A target is refused, without being
// opened, when it is anything but a regular file (a FIFO never blocks us),
// when the player may not write it, and when it is one of the game's own
// files in the current directory (TRV.SAV, TRV.SCR, SCREEN.VGA, the data
// files), compared by device and inode so that no other name reaches them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct OutputFile {
  int fd = -1;
  std::string target;  // the file replaced, links followed
  std::string temp;    // non-empty until the rename
};

// One more of the game's own files (the data files, named by the game
// before the machine starts).
void OutputProtectName(const char* name);
// The game's own files by name: the player's three, then the data files.
const std::vector<std::string>& OutputGameFileNames();
// Why the path cannot be written, in plain words; "" when it can.
std::string OutputRefusal(const std::string& path);
// True when the path is one of the game's own files (existing or not yet).
bool OutputIsGameFile(const std::string& path);
// Creates the temporary file; false, with *why, when refused or impossible.
bool OutputOpen(OutputFile& f, const std::string& path, std::string* why);
// Writes at an offset; false unless every byte was written.
bool OutputWriteAt(OutputFile& f, uint64_t offset, const void* data, size_t bytes);
// Flushes the contents to the disk and renames them onto the target (once);
// later writes go to the target in place. False, with the temporary file
// removed, when the rename cannot be done.
bool OutputCommit(OutputFile& f, std::string* why);
// Closes; the temporary file of an uncommitted output is removed.
void OutputDiscard(OutputFile& f);
// The whole file at once: written, flushed, renamed onto the target.
bool OutputWriteWhole(const std::string& path, const void* data, size_t bytes, std::string* why);

// Text from outside (a script line, a file name, an option) as an error
// message may show it: at most shown bytes, and control characters (a
// terminal's escape sequences) and bytes outside printable ASCII as \xNN.
std::string Quoted(const std::string& line, size_t shown = 60);
