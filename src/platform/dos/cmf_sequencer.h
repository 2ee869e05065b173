// The Creative Music File sequencer of the sound service: reads a song's
// header, instrument table and MIDI-like event stream, and drives an OPL2
// through register writes as the song's clock advances.
#pragma once
#include <cstdint>
#include <vector>

class Copl;

struct CmfVoice {
  int8_t channel = -1;   // MIDI channel sounding on this FM voice, -1 none
  uint8_t note = 0;
  bool keyOn = false;
  int16_t instrument = -1;  // loaded into the voice's operators
  uint32_t age = 0;         // when it last started or stopped a note
  uint8_t velocity = 127;
};

struct CmfChannel {
  uint8_t program = 0;
  int16_t transpose = 0;  // 1/128 semitone
  int16_t bend = 0;       // -8192..8191
};

struct CmfSequencer {
  // The song, copied in so the game may reuse its buffer.
  std::vector<uint8_t> data;
  uint32_t musicStart = 0;
  uint32_t instrumentStart = 0;
  uint16_t instrumentCount = 0;
  uint16_t ticksPerSecond = 0;

  bool playing = false;
  bool repeat = false;
  uint32_t position = 0;
  uint8_t runningStatus = 0;
  double framesToNext = 0;     // output frames until the next event is due
  uint64_t ticksThisPass = 0;  // song time since the last (re)start
  uint32_t passes = 0;         // completed plays through the song
  uint8_t marker = 0;          // last value of controller 66h
  bool rhythm = false;
  uint8_t rhythmBits = 0;      // key bits of the five percussion voices
  uint8_t depthBits = 0;       // AM/vibrato depth bits of register BDh
  uint32_t clock = 0;
  CmfVoice voices[9];
  CmfChannel channels[16];
  int16_t percInstrument[5] = {-1, -1, -1, -1, -1};
};

// How many bytes of song, read no further than limit, make up its header,
// instrument table and music up to the end of track: for memory whose
// extent is unknown, so that no more is read than the song itself.
uint32_t CmfMeasure(const uint8_t* song, uint32_t limit);
// Checks the header and copies size bytes of song; false when the data can
// not be a song (nothing is played then).
bool CmfLoad(CmfSequencer& seq, const uint8_t* song, uint32_t size);
// Silences the chip's voices and starts the loaded song from its beginning.
void CmfStart(CmfSequencer& seq, Copl& opl, uint32_t rate);
// Ends the song and silences every FM voice at once.
void CmfStop(CmfSequencer& seq, Copl& opl);
// Plays the events that are due now and returns how many output frames may
// be rendered before the next one (at most maxFrames, at least 1).
uint32_t CmfFramesUntilEvent(CmfSequencer& seq, Copl& opl, uint32_t maxFrames,
                             uint32_t rate);
// Lets frames of output time pass (after they were rendered).
void CmfElapse(CmfSequencer& seq, uint32_t frames);
// Key off, level and release of every operator to silence, rhythm off.
void OplSilence(Copl& opl);
