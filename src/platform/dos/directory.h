// The game's one DOS directory, mounted on two host folders: the data set
// (read only) and the player's folder (TRV.SAV, TRV.SCR, SCREEN.VGA and the
// screenshots). A bare name is read from the player's folder, or from the
// data set when the player's folder lacks it, and written to the player's
// folder. Until the machine mounts others, both are the current directory.
#pragma once
#include <string>

void DirectoryMount(const std::string& dataDir, const std::string& playerDir);
// Both back to the current directory.
void DirectoryReset();
// A replay's own folder in place of the player's: everything the game
// writes goes there, and the player's files (TRV.SAV, TRV.SCR, SCREEN.VGA)
// are read from there alone, never from the data set's folder. "" puts
// the player's folder back.
void DirectorySetPrivate(const std::string& dir);
// As mounted ("." for the current directory).
std::string DirectoryData();
std::string DirectoryPlayer();

// The host path of a DOS name: to read it (the player's folder first, then
// the data set; letters in any case) and to write it (the player's folder,
// made on first use). A name with a '/' is taken as it stands.
std::string FolderPathToRead(const std::string& name);
std::string FolderPathToWrite(const std::string& name);
// The same without making the folder (to look for what a writer left).
std::string FolderPathOfPlayer(const std::string& name);

// True for a folder (a link to one counts).
bool IsDirectory(const std::string& path);
// A name in a folder; "." stands for the current directory.
std::string Join(const std::string& dir, const std::string& name);

// Makes a folder and the missing ones above it with mode 0700; true when it
// is there (a link to a folder counts).
bool FoldersMake(const std::string& path);
// A DOS name in a host folder, letters in any case; "" when not there.
std::string FindIn(const std::string& dir, const std::string& name);
