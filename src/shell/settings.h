// TRV.SAV and the one-time installation.
#pragma once

void LoadSettings();
// Reads TRV.SAV into the record image; false when it could not be read.
bool ReadSettingsFile();
// Writes the record image to TRV.SAV; false when the old file (if any)
// stays as it was.
bool WriteSettingsFile();
