// Record and replay: the machine writes down every answer from outside
// that the devices give the game (the clock, the mouse, the keys, the
// window's close, sound detection), so that a replay can give the same
// answers again and the game plays the same frame for frame. It stands
// between the devices and the back end the machine installed.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/recording_format.h"

// The game's version as a recording names it.
const char* RecordingGameVersion();

// A checksum of the data set the game reads (the data files in the
// current directory, by the names the game gave the machine).
uint64_t RecordingDataChecksum();

// TRV.SAV and TRV.SCR as they are now.
std::vector<RecordedFile> RecordingPlayerFiles();

// Reads a recording for --replay and checks it against this game and data
// set; false with the reason (exit code 2 for the caller).
bool ReplayLoad(const std::string& path, std::string* why);
const RecordingHeader& ReplayHeader();
// The replay's private copies of the player's files, in a folder of its
// own that the devices use from now on; false with the reason.
bool ReplayMakePrivateFiles(std::string* why);
// --replay-out=DIR: checked now (a directory, none of the game's own
// files in it), filled at the end.
bool ReplaySetOut(const std::string& dir, std::string* why);

// Opens the recording file (a temporary one beside it until the header is
// written, then renamed into place); false with the reason. automatic:
// the run's own recording in the state folder, which the game does not
// fail for.
bool RecordingOpen(const std::string& path, bool automatic, std::string* why);

// --frame-log=FILE: a line for every tick of the clock the game sees, with
// a hash of the screen then, written at the end.
bool RecordingSetFrameLog(const std::string& path, std::string* why);

// After the back end is up: wraps it. Recording: the header is written
// now (heap and game arguments as given). Replay: the clock, the mouse,
// the keys and the close come from the recording; headless at full
// speed, in the window at the pace it was played.
void RecordingStart(const BackendOps* inner, uint32_t heapBytes,
                    const std::vector<std::string>& gameArgs);

// At the program's end (MachineExit): the end of the run written, the
// replay's end state left in its folder, the frame log written. May change
// the exit code (a recording that broke off, a replay that went its own way).
void RecordingFinish(int* code);

// Everything off, as after a fresh start (the tests' headless restarts).
void RecordingReset();

// The game met a fatal error: the end says where its recording is.
void RecordingNoteFatal();

// The player's state folder for recordings ($XDG_STATE_HOME/torvane,
// ~/.local/state/torvane), made when missing; "" when there is none.
std::string RecordingStateFolder();
// The same without making it (for --help).
std::string RecordingStateFolderPath();
// Makes room there for one more: the newest keep files are kept, and no
// more than maxBytes in all.
void RecordingPrune(const std::string& folder, size_t keep, uint64_t maxBytes);
// A new file name there for this run.
std::string RecordingAutomaticName(const std::string& folder);
