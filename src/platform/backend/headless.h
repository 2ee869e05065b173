// The headless back end as the tests drive it: a virtual clock that moves
// only when the game waits or polls, and input queued on that clock.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos/output_file.h"
#include "platform/dos/soundservice.h"

struct HeadlessOptions {
  std::string script{};   // script text (not a file name); may be empty
  std::string audioOut{}; // WAV file to write, or empty
  int soundCard = -1;     // -1 detect (none unless audioOut), 0, 1 or 2
  uint32_t heapBytes = 0; // 0: the default capacity
};

// (Re)starts the machine headless (the machine's start, machine.cpp) for a test: fresh heap, video, DAC, text
// screen, keyboard, mouse, clock (12:00:00.00 virtual) and sound service.
// Returns false and sets *error (naming the line) for a malformed script.
bool HeadlessStart(const HeadlessOptions& options, std::string* error);

// Reads a script file: only a regular file of at most 4 MiB; false with
// *why (the name quoted safely) otherwise.
bool HeadlessReadScript(const std::string& path, std::string* text, std::string* why);

// Parses a script without running it; false with *error on a bad line
// (quoted shortened, control characters escaped).
bool HeadlessCheckScript(const std::string& text, std::string* error);

uint64_t HeadlessNowMs();            // virtual milliseconds since start
void HeadlessAdvance(uint32_t ms);  // lets virtual time pass

// Input injected at the current virtual time.
void HeadlessKey(uint8_t ascii, uint8_t scan);
void HeadlessMouseMove(int x, int y);  // screen pixels (320 x 200)
void HeadlessMouseButton(int button, bool down);  // 1 left, 2 right, 4 mid

// Called after every step of virtual time (each poll, each part of a
// wait), so that a test can play the game as it runs. Empty: none.
void HeadlessSetTicker(std::function<void(uint64_t nowMs)> onTick);


// What the screen shows now (through the DAC, or the text screen in text
// mode) as 8-bit RGB, and as a PNG file.
void CaptureScreenRgb(std::vector<uint8_t>* rgb, int* width, int* height);
bool WriteScreenPng(const std::string& path, std::string* why = nullptr);

// ---- For the machine --------------------------------------------------
bool HeadlessActive();
void HeadlessPoll();
void HeadlessWait(uint32_t milliseconds);
void HeadlessStop();
void HeadlessSetTimeLimit(uint64_t virtualMs);
// Headless with the given script (closeAtEnd: its end closes the program).
bool HeadlessBegin(const std::string& script, bool closeAtEnd, std::string* error);
// A replay's clock: virtual time set to the recorded ms, then the script's
// lines that are due.
void HeadlessStepTo(uint64_t ms);
// True when a script has only lines that watch (wait, shot): a replay
// takes its input from the recording alone.
bool HeadlessScriptOnlyWatches(const std::string& text);

