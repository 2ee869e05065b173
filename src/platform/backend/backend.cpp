// The installed back end and the close request, which every back end raises
// the same way.
#include "platform/backend/backend.h"

#include <csignal>
#include <cstdlib>

namespace {

// Null until a back end is installed. Until then polls and waits return without effect, the time
// reads 0 and BackendHeadless answers true.
const BackendOps* current = nullptr;
void (*exitHook)(int code) = nullptr;
void (*closeHandler)() = nullptr;
bool closeRequested = false;
const InputTap* tap = nullptr;
// Written from a signal handler, hence the volatile sig_atomic_t. The handler just sets it; the
// next poll or wait does the real work outside the signal.
volatile std::sig_atomic_t interrupted = 0;

}  // namespace

void BackendInstall(const BackendOps* backend) { current = backend; }

void BackendSetExit(void (*exit)(int code)) { exitHook = exit; }

void BackendExit(int code) {
  if (exitHook) exitHook(code);
  // Only before the machine has started: nothing to shut down.
  std::exit(code);
}

void BackendSetCloseHandler(void (*handler)()) { closeHandler = handler; }

void BackendResetClose() {
  closeHandler = nullptr;
  closeRequested = false;
  interrupted = 0;
}

void BackendInterrupt() { interrupted = 1; }

bool BackendInterrupted() { return interrupted; }

bool MachineCloseRequested() { return closeRequested; }

void BackendSetInputTap(const InputTap* t) { tap = t; }
// With no tap installed, input passes straight through.
bool BackendTapKey(uint8_t ascii, uint8_t scan) { return !tap || tap->key(ascii, scan); }
bool BackendTapMove(int x640, int y200) { return !tap || tap->move(x640, y200); }
bool BackendTapButton(int mask, bool down) { return !tap || tap->button(mask, down); }

void MachineRequestClose() {
  if (closeRequested) return;
  // A tap that refuses leaves closeRequested false, so an interrupt still pending asks again at
  // the next poll or wait.
  if (tap && !tap->close()) return;
  // Set before the handler runs, so a poll made from inside the handler cannot call it a second
  // time.
  closeRequested = true;
  if (closeHandler) closeHandler();
  else BackendExit(0);
}

void BackendPoll(PollFor who) {
  if (interrupted && !closeRequested) MachineRequestClose();
  if (current) current->poll(who);
}

void BackendWait(uint32_t milliseconds) {
  // A pending Ctrl-C is dealt with before the wait begins, not after it has run out.
  if (interrupted && !closeRequested) MachineRequestClose();
  if (current) current->wait(milliseconds);
}

uint64_t BackendNowMs() { return current ? current->nowMs() : 0; }

void BackendMouseWarped(int x640, int y200) {
  if (current && current->mouseWarped) current->mouseWarped(x640, y200);
}

bool BackendHeadless() { return !current || current->headless; }

void BackendShutdown(bool holdForReading) {
  if (current && current->shutdown) current->shutdown(holdForReading);
}
