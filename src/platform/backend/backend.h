// The one door between the DOS devices and the back end that runs them.
// The devices call only this; the machine installs a back end's table at
// start, so that no device knows which back end it runs on.
#pragma once
#include <cstdint>

// Every poll of the keyboard, the mouse or the clock comes through here:
// headless it moves the virtual clock by 1 ms and feeds the script; in the
// window it takes the host's events and shows the screen when due, and a
// poll that finds nothing new for what the game is watching sleeps until
// the next clock tick, the next host event or the next display refresh.
enum class PollFor : uint8_t { Clock, Keyboard, Mouse };
void BackendPoll(PollFor who);
// DosDelay.
void BackendWait(uint32_t milliseconds);
// Milliseconds since the machine started (virtual headless).
uint64_t BackendNowMs();
// The game moved the pointer (mouse function 4); the window warps the
// host's pointer to match.
void BackendMouseWarped(int x640, int y200);
// True on the virtual clock.
bool BackendHeadless();
// What sound detection answers: 2 when an audio output could be opened (or
// a WAV file is written), 0 otherwise, unless --sound= forced it.
int AudioDetectedCard();

// The window was closed, the script ran out or Ctrl-C came: calls the
// game's handler (once) from inside the poll; without one the program ends.
void MachineRequestClose();
bool MachineCloseRequested();

// Ends the program the machine's way (MachineExit), for a device that must
// end it as DOS does after a run-time error.
[[noreturn]] void BackendExit(int code);

// Host input on its way into the devices, shown first to the recorder
// (recording.cpp), which may keep it from them: a replay feeds the game
// its own. True: let it through.
bool BackendTapKey(uint8_t ascii, uint8_t scan);
bool BackendTapMove(int x640, int y200);
bool BackendTapButton(int mask, bool down);

// ---- What the machine sets up ------------------------------------------
struct InputTap {
  bool (*key)(uint8_t ascii, uint8_t scan);
  bool (*move)(int x640, int y200);
  bool (*button)(int mask, bool down);
  bool (*close)();
};
void BackendSetInputTap(const InputTap* tap);
struct BackendOps {
  void (*poll)(PollFor who);
  void (*wait)(uint32_t milliseconds);
  uint64_t (*nowMs)();
  void (*mouseWarped)(int x640, int y200);  // may be null
  void (*shutdown)(bool holdForReading);    // may be null
  bool headless;
  // Takes the host's events and shows the screen when due, never sleeping
  // (a replay keeps its own pace); may be null.
  void (*pump)();
};
void BackendInstall(const BackendOps* backend);
// Program end: finish the window (headless: nothing).
void BackendShutdown(bool holdForReading);
void BackendSetExit(void (*exit)(int code));
void BackendSetCloseHandler(void (*handler)());
// No close asked for, no handler, no Ctrl-C seen.
void BackendResetClose();
// From the signal handler: the next poll or wait asks for the close.
void BackendInterrupt();
bool BackendInterrupted();
