// Which host folders make the game's one DOS directory (dos/directory.h):
// where the data set is found and where the player's files are kept, by the
// command line, the current directory, the executable's place and the XDG
// folders. Until FoldersChoose runs (the tests' in-process machine), both
// are the current directory.
#pragma once
#include <string>
#include <vector>

struct FolderRequest {
  std::string dataOption;   // --data=DIR, or empty
  std::string filesOption;  // --files=DIR, or empty
};

// Finds the data set and the player's folder for this run. False with *why
// when none can be used (no data set anywhere, --files= not a folder).
// *notice is a line for the terminal when the current directory is kept as
// the player's folder because it already holds the player's files.
bool FoldersChoose(const FolderRequest& request, std::string* why, std::string* notice);
// Both folders back to the current directory.
void FoldersReset();

// The folders as chosen ("." for the current directory).
std::string FoldersDataDir();
std::string FoldersPlayerDir();
// Where the data set would be looked for, in order (for --help and errors).
std::vector<std::string> FoldersDataCandidates(const std::string& dataOption);
// The default player's folder and the settings file, for --help.
std::string FoldersDefaultPlayerDir();
std::string FoldersConfigFile();

// The folder that holds the running executable ("" when unknown).
std::string FoldersExecutableDir();
