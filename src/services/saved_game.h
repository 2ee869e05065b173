// TRV.SAV: the settings record the game keeps, read and written whole.
#pragma once

struct DosFile;

// Reads TRV.SAV into the record image; false when it could not be read.
bool ReadSettingsFile();
// Writes the record image to TRV.SAV; false when the old file (if any)
// stays as it was.
bool WriteSettingsFile();
// The record image's 11 bytes, written into an open file.
void WriteSettingsRecord(DosFile& f);
