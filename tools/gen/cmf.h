// Creative Music File: the songs of TRVM.DAT. The writer turns a list of
// timed MIDI-style events into the file; the reader turns a file back into
// events, checking every length against the data.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

using CmfInstrument = std::array<uint8_t, 16>;

struct CmfEvent {
  uint32_t tick = 0;
  uint8_t status = 0;  // 8n..En channel messages
  uint8_t a = 0;
  uint8_t b = 0;
};

struct CmfSong {
  uint16_t ticksPerQuarter = 48;
  uint16_t ticksPerSecond = 96;
  uint16_t tempo = 120;  // informative only: players time by ticksPerSecond
  std::string title;
  std::vector<CmfInstrument> instruments;
  std::vector<CmfEvent> events;  // any order; sorted by tick when written
  uint32_t endTick = 0;          // where the end-of-track event goes
};

// The file, padded with zeros after the end of track to exactly size bytes
// (size 0: no padding). Empty when the song does not fit.
std::vector<uint8_t> WriteCmf(const CmfSong& song, uint32_t size);

struct CmfRead {
  uint16_t version = 0;
  uint16_t ticksPerQuarter = 0;
  uint16_t ticksPerSecond = 0;
  std::vector<CmfInstrument> instruments;
  std::vector<CmfEvent> events;  // channel messages, absolute ticks
  uint32_t endTick = 0;          // tick of the end of track (or last event)
  bool sawEndOfTrack = false;
  uint32_t musicEnd = 0;  // offset just after the last byte of music
};

bool ReadCmf(const uint8_t* bytes, size_t size, CmfRead* out,
             std::string* error);
