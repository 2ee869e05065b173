// A recording of one run: what the machine answered the game from outside
// (the clock, the mouse, the keys, the window's close), with the header a
// replay needs to start the same game. The file's layout is in
// docs/files.md; this is its reader and writer, free of any device, so
// that the fuzzer and the tests can take it alone.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr uint16_t kRecordingFormat = 1;
// A recording holds two small files and events; a file far past this is
// not one of ours, and is not read into memory.
constexpr uint64_t kRecordingMaxBytes = 64ull << 20;
constexpr uint32_t kRecordedFileMaxBytes = 1u << 20;

// A player's file as the run found it at its start.
enum class RecordedFileState : uint8_t { Absent = 0, Present = 1, Unreadable = 2 };
struct RecordedFile {
  std::string name;
  RecordedFileState state = RecordedFileState::Absent;
  std::string bytes;
};

struct RecordingHeader {
  uint16_t format = kRecordingFormat;
  std::string gameVersion;
  uint64_t dataChecksum = 0;
  uint32_t startTicks = 0;   // the BIOS tick count at the start
  uint64_t startMs = 0;      // the machine's clock when recording began
  uint32_t heapBytes = 0;    // 0: the default
  uint8_t soundCard = 0;     // what sound detection answered
  std::vector<std::string> args;  // the game's own arguments
  std::vector<RecordedFile> files;
};

// One answer, at the machine's step (a poll or a wait) it came in.
// ClockRun: the clock one ms later at each of a steps in a row (a headless
// run's every poll), so that the common case costs a few bytes in all.
// Mark: nothing happened; the file covers the run up to this step.
enum class RecordedKind : uint8_t {
  Clock = 0, Move = 1, Button = 2, Key = 3, Close = 4, Mark = 5, ClockRun = 6
};
struct RecordedEvent {
  uint64_t step = 0;
  RecordedKind kind = RecordedKind::Mark;
  // clock: ms later; run: steps; move: x640, y200; button: mask, down;
  // key: ascii, scan
  uint32_t a = 0, b = 0;
};

struct Recording {
  RecordingHeader header;
  std::vector<RecordedEvent> events;
  uint64_t lastStep = 0;  // the last step the events cover
  bool ended = false;     // the run's end is in the file (not cut short)
  uint64_t endStep = 0;
  int exitCode = 0;
};

// Reads a whole recording; false with *why in plain words, one message per
// kind of fault (not a recording, a newer format, damaged, truncated).
bool RecordingParse(const uint8_t* data, size_t size, Recording* out, std::string* why);

// The writer's side: the opening (magic, format, header block), blocks of
// events as they come, and the end block.
class RecordingEncoder {
 public:
  static std::string Opening(const RecordingHeader& header);
  void Add(const RecordedEvent& e);
  // Bytes of events waiting to go out as a block.
  size_t Pending() const { return events_.size() + (runSteps_ ? 8 : 0); }
  // The waiting events as one block ("" when none).
  std::string TakeBlock();
  // The end of the run (after the last event), as a block.
  std::string EndBlock(uint64_t step, int exitCode);

 private:
  void CloseRun();
  void Put(const RecordedEvent& e);
  std::string events_;
  uint64_t lastStep_ = 0;
  uint64_t runStart_ = 0, runSteps_ = 0;  // a ClockRun still growing
};

uint32_t RecordingCrc32(const uint8_t* data, size_t size);
