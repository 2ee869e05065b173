// The game's one DOS directory, made of two host folders: the data set
// (read only) and the player's folder (TRV.SAV, TRV.SCR, SCREEN.VGA and
// the screenshots). A bare name is written to the player's folder and read
// from it, or from the data set when the player's folder lacks it. Until
// FoldersChoose runs (the tests' in-process machine), both are the current
// directory.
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

// The host path of a DOS name: to read it (the player's folder first, then
// the data set; letters in any case) and to write it (the player's folder,
// made on first use). A name with a '/' is taken as it stands.
std::string FolderPathToRead(const std::string& name);
std::string FolderPathToWrite(const std::string& name);
// The same without making the folder (to look for what a writer left).
std::string FolderPathOfPlayer(const std::string& name);

// Makes a folder and the missing ones above it with mode 0700; true when it
// is there (a link to a folder counts).
bool FoldersMake(const std::string& path);

// The folder that holds the running executable ("" when unknown).
std::string FoldersExecutableDir();
