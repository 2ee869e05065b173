// Between the machine's back ends and the sound service (platform only).
#pragma once
#include <cstdint>
#include <string>

#include "platform/backend/backend.h"

struct AudioConfig {
  int forcedCard = -1;   // --sound=: -1 detect, 0 none, 1 adlib, 2 blaster
  std::string outFile;   // --audio-out=FILE.wav, or empty
  bool headless = false; // no audio device; rendered on the virtual clock
};

// Called once by MachineStart, before the game runs.
void AudioConfigure(const AudioConfig& config);
// AudioDetectedCard (what detection answers) is in backend.h.
// Headless: renders what the service plays up to this virtual time.
void AudioAdvanceTo(uint64_t virtualMs);
// Finishes the WAV file and closes the device; safe to call twice.
void AudioShutdown();
// True when the --audio-out file could not be written to the end (the
// recording stopped and said so); the program then ends with code 1.
bool AudioRecordingFailed();
