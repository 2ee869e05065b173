// The game's own way out: the settings kept, the resident blocks freed and
// the machine left as DOS had it.
#pragma once

void SaveSettings();
[[noreturn]] void ExitGame();
