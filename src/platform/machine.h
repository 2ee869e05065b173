// The machine the game was written for: a real-mode DOS PC with VGA, a
// Microsoft mouse, an AdLib/Sound Blaster and the DOS clock. Everything the
// game reaches below its own routines goes through this header family; no
// SDL type appears above src/platform/.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// ---- Start-up and the end of the program -------------------------------

// Parses the platform's own "--" options (see MachineHelp) and brings up the
// chosen back end. Returns false when the program should end at once with
// *exitCode (after --help, or a malformed --script).
bool MachineStart(int argc, char** argv, int* exitCode);

// The arguments the game itself sees: argv[1..] without the "--" options.
const std::vector<std::string>& MachineArgs();

// Ends the program: restores nothing of the game's, shuts the back end down
// (audio file finished, window closed) and unwinds to main() with the code.
[[noreturn]] void MachineExit(int code);

// What happens when the window is closed or a headless script runs out.
// The game installs its normal exit here; until then the program just ends.
void MachineSetCloseHandler(void (*handler)());

// The exception MachineExit throws; main() and the tests catch it.
struct MachineHalt {
  int code;
};

// Runs body() and returns the exit code it ended with (0 when it returned).
int MachineRun(void (*body)());

// A line for the player on the terminal (standard error), outside the
// game's own screen: "torvane: " and the text.
void MachineNote(const std::string& text);

// The game ends on a fatal error: the end says where the run's recording is.
void MachineNoteFatal();

// True for the headless back end (virtual clock, scripted input).
bool MachineHeadless();

// Text of --help.
const char* MachineHelp();
