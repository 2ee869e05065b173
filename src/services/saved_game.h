// TRV.SAV: the settings record the game keeps, read and written whole.
#pragma once

struct DosFile;

// The one file of the player's own the game keeps besides the Hall of Fame.
inline constexpr char kSaveFile[] = "TRV.SAV";

// Reads TRV.SAV into the record image; false when it could not be read.
bool ReadSaveFile();
// Writes the record image to TRV.SAV; false when the old file (if any)
// stays as it was.
bool WriteSaveFile();
// The record image's 11 bytes, written into an open file.
void WriteSaveRecord(DosFile& f);
