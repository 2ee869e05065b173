// The recording's bytes: a magic, the format, then checked blocks.
#include "platform/recording_format.h"

#include <algorithm>
#include <cstring>

namespace {

// Turns a run's header and events into bytes and back. A recording is a magic, a 16-bit format
// number and then blocks, each framed with type, length and CRC: the header first, event blocks
// after it, and an end block if the run finished. RecordingEncoder stores steps as distances from
// the last one and joins steady 1 ms clock steps into runs; RecordingParse checks the frames and
// hands the payloads to ReadHeader and ReadEvents. Both sides carry the step count across blocks
// and have to advance it in the same way.
constexpr char kMagic[8] = {'T', 'R', 'V', 'R', 'E', 'C', '\x1a', '\n'};
constexpr uint8_t kHeaderBlock = 'H', kEventBlock = 'E', kEndBlock = 'Z';
// Type, length and checksum around each block's payload.
constexpr size_t kBlockFrame = 1 + 4 + 4;
// A length above this is refused before a checksum is computed over it.
constexpr uint32_t kMaxBlockBytes = 8u << 20;
constexpr size_t kMaxArgs = 256, kMaxFiles = 8;

// Low byte first whatever the host: 0x1234 becomes 34 12. Put32 and Put64 build on this order.
void Put16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}
void Put64(std::string& s, uint64_t v) {
  Put32(s, static_cast<uint32_t>(v));
  Put32(s, static_cast<uint32_t>(v >> 32));
}
// Seven bits to a byte, lowest first, with the top bit set when more follow: 300 becomes AC 02,
// and a value below 128 takes one byte.
void PutVarint(std::string& s, uint64_t v) {
  while (v >= 0x80) {
    s += static_cast<char>((v & 0x7F) | 0x80);
    v >>= 7;
  }
  s += static_cast<char>(v);
}
void PutText(std::string& s, const std::string& t) {
  Put32(s, static_cast<uint32_t>(t.size()));
  s += t;
}

std::string Block(uint8_t type, const std::string& payload) {
  std::string b;
  b += static_cast<char>(type);
  Put32(b, static_cast<uint32_t>(payload.size()));
  b += payload;
  // By now b holds the type and length as well, so the checksum covers them along with the
  // payload.
  Put32(b, RecordingCrc32(reinterpret_cast<const uint8_t*>(b.data()), b.size()));
  return b;
}

// Reads little-endian fields from a payload; any read past its end marks
// the whole read as failed.
struct Reader {
  const uint8_t* p;
  size_t left;
  // Once false it stays false, and reads then give 0 or empty text, so a caller can read several
  // fields and test once.
  bool ok = true;

  // n may be at most 8, the bytes the result can hold.
  uint64_t Bytes(size_t n) {
    if (!ok || left < n) {
      ok = false;
      return 0;
    }
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
    p += n;
    left -= n;
    return v;
  }
  uint64_t Varint() {
    uint64_t v = 0;
    // Ten bytes are enough for 64 bits; if the tenth still asks for more, the read fails.
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t byte = static_cast<uint8_t>(Bytes(1));
      if (!ok) return 0;
      v |= static_cast<uint64_t>(byte & 0x7F) << shift;
      if (!(byte & 0x80)) return v;
    }
    ok = false;
    return 0;
  }
  std::string Text(size_t max) {
    const uint64_t n = Bytes(4);
    // The length is checked against the field's limit and the bytes left before memory is taken
    // for it.
    if (!ok || n > max || n > left) {
      ok = false;
      return {};
    }
    std::string t(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
    p += n;
    left -= n;
    return t;
  }
};

bool ReadHeader(Reader& r, RecordingHeader* h) {
  h->gameVersion = r.Text(64);
  h->dataChecksum = r.Bytes(8);
  h->startTicks = static_cast<uint32_t>(r.Bytes(4));
  h->startMs = r.Bytes(8);
  h->heapBytes = static_cast<uint32_t>(r.Bytes(4));
  h->soundCard = static_cast<uint8_t>(r.Bytes(1));
  const uint64_t args = r.Bytes(2);
  if (!r.ok || args > kMaxArgs || h->soundCard > 2) return false;
  h->args.clear();
  for (uint64_t i = 0; i < args && r.ok; ++i) h->args.push_back(r.Text(4096));
  const uint64_t files = r.Bytes(1);
  if (!r.ok || files > kMaxFiles) return false;
  h->files.clear();
  for (uint64_t i = 0; i < files && r.ok; ++i) {
    RecordedFile f;
    f.name = r.Text(12);
    const uint64_t state = r.Bytes(1);
    f.bytes = r.Text(kRecordedFileMaxBytes);
    // Contents may come with state 1 alone; with another state they make the header invalid.
    if (state > 2 || (state != 1 && !f.bytes.empty())) return false;
    // Only a bare DOS name: a replay writes these into its own folder.
    if (f.name.empty() || f.name.find_first_of("/\\") != std::string::npos || f.name[0] == '.')
      return false;
    f.state = static_cast<RecordedFileState>(state);
    h->files.push_back(std::move(f));
  }
  // Bytes left over mean the fields were not laid out as expected, so they fail the header too.
  return r.ok && r.left == 0;
}

// Events of one block onto *out, steps counted on from *step.
// A run owns its steps: what follows it lies on a later one (*afterRun).
bool ReadEvents(Reader& r, uint64_t* step, bool* afterRun, std::vector<RecordedEvent>* out) {
  while (r.ok && r.left > 0) {
    // The low three bits are the kind, the upper five the distance in steps; 31 there means the
    // distance follows as a varint. A head of 0x10 plus the kind lies 2 steps on.
    const uint8_t head = static_cast<uint8_t>(r.Bytes(1));
    uint64_t delta = head >> 3;
    if (delta == 31) delta = r.Varint();
    // After a run, a distance of 0 would put the event on a step the run owns. The flag comes in
    // by pointer because the run may have closed the block before.
    if (!r.ok || delta > (1ull << 48) || (*afterRun && delta == 0)) return false;
    *afterRun = false;
    RecordedEvent e;
    e.step = *step + delta;
    e.kind = static_cast<RecordedKind>(head & 7);
    switch (e.kind) {
      case RecordedKind::Clock: {
        const uint64_t ms = r.Varint();
        if (ms == 0 || ms > 0xFFFFFFFFu) return false;
        e.a = static_cast<uint32_t>(ms);
        break;
      }
      case RecordedKind::Move: {
        const uint64_t x = r.Varint(), y = r.Varint();
        if (x > 0xFFFF || y > 0xFFFF) return false;
        e.a = static_cast<uint32_t>(x);
        e.b = static_cast<uint32_t>(y);
        break;
      }
      case RecordedKind::Button: {
        const uint8_t v = static_cast<uint8_t>(r.Bytes(1));
        // Bit 7 is the press and bits 0 to 2 the buttons; bits 3 to 6 must be clear and at least
        // one button set. 0x81 is mask 1 going down.
        if ((v & 0x78) || (v & 7) == 0) return false;
        e.a = v & 7;
        e.b = v >> 7;
        break;
      }
      case RecordedKind::Key:
        e.a = static_cast<uint32_t>(r.Bytes(1));
        e.b = static_cast<uint32_t>(r.Bytes(1));
        break;
      case RecordedKind::ClockRun: {
        const uint64_t n = r.Varint();
        if (n == 0 || n > (1ull << 40)) return false;
        e.a = static_cast<uint32_t>(std::min<uint64_t>(n, 0xFFFFFFFFu));
        // A length that does not fit 32 bits was capped above and is refused here rather than
        // shortened.
        if (n != e.a) return false;
        break;
      }
      case RecordedKind::Close:
      case RecordedKind::Mark:
        break;
      default:
        return false;
    }
    if (!r.ok) return false;
    *step = e.step;
    // The step moves to the run's last one: a run of 3 at step 10 leaves it at 12, and the next
    // event has to lie at 13 or later.
    if (e.kind == RecordedKind::ClockRun) {
      *step += e.a - 1;
      *afterRun = true;
    }
    out->push_back(e);
  }
  return r.ok;
}

}  // namespace

uint32_t RecordingCrc32(const uint8_t* data, size_t size) {
  // The table is built on the first call and kept. This is the common reflected CRC-32, as in zip
  // and PNG, with its start value and final inversion.
  static uint32_t table[256];
  static bool made = false;
  if (!made) {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[i] = c;
    }
    made = true;
  }
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// On failure *out may be partly filled, so callers have to go by the result. A file that stops
// cleanly between blocks is accepted with ended false, which lets a run cut short be replayed that
// far.
bool RecordingParse(const uint8_t* data, size_t size, Recording* out, std::string* why) {
  auto fail = [&](const std::string& text) {
    if (why) *why = text;
    return false;
  };
  *out = Recording{};
  if (size < sizeof kMagic || std::memcmp(data, kMagic, sizeof kMagic) != 0)
    return fail("not a Torvane recording");
  if (size < sizeof kMagic + 2) return fail("truncated: it ends before its header");
  const uint16_t format = static_cast<uint16_t>(data[8] | data[9] << 8);
  if (format > kRecordingFormat)
    return fail("made by a newer Torvane (recording format " + std::to_string(format) +
                "; this one plays format " + std::to_string(kRecordingFormat) + ")");
  if (format == 0) return fail("damaged: its format number is 0");
  size_t at = sizeof kMagic + 2;
  int blocks = 0;
  uint64_t step = 0;
  bool afterRun = false;
  while (at < size) {
    ++blocks;
    const std::string where = "block " + std::to_string(blocks);
    if (out->ended) return fail("damaged: data after the end of the run (" + where + ")");
    if (size - at < kBlockFrame) return fail("truncated: it breaks off in " + where);
    const uint8_t type = data[at];
    const uint32_t length = data[at + 1] | data[at + 2] << 8 | data[at + 3] << 16 |
                            static_cast<uint32_t>(data[at + 4]) << 24;
    if (length > kMaxBlockBytes) return fail("damaged: " + where + " claims " + std::to_string(length) + " bytes");
    // The frame check above keeps this subtraction from wrapping, so length is compared with what
    // is really left.
    if (size - at - kBlockFrame < length) return fail("truncated: it breaks off in " + where);
    const uint8_t* crcAt = data + at + 5 + length;
    const uint32_t crc = crcAt[0] | crcAt[1] << 8 | crcAt[2] << 16 | static_cast<uint32_t>(crcAt[3]) << 24;
    if (RecordingCrc32(data + at, 5 + length) != crc) return fail("damaged: " + where + " fails its checksum");
    Reader r{data + at + 5, length};
    if (blocks == 1 && type != kHeaderBlock) return fail("damaged: it does not begin with its header");
    if (type == kHeaderBlock) {
      if (blocks != 1) return fail("damaged: a second header (" + where + ")");
      if (!ReadHeader(r, &out->header)) return fail("damaged: its header does not read");
      out->header.format = format;
    } else if (type == kEventBlock) {
      if (!ReadEvents(r, &step, &afterRun, &out->events)) return fail("damaged: the events of " + where + " do not read");
    } else if (type == kEndBlock) {
      // The exit code has its sign in bit 0 and its size above: 2 is 1, 3 is -1 and 511 is -255,
      // the largest accepted.
      const uint64_t delta = r.Varint();
      const uint64_t code = r.Varint();
      if (!r.ok || r.left != 0 || code > 511 || delta > (1ull << 48))
        return fail("damaged: the end of the run does not read");
      out->ended = true;
      out->endStep = step + delta;
      out->exitCode = static_cast<int>(code >> 1) * ((code & 1) ? -1 : 1);
    } else {
      return fail("damaged: " + where + " is of an unknown kind");
    }
    at += kBlockFrame + length;
  }
  if (blocks == 0) return fail("truncated: it ends before its header");
  // The end may lie later than the last event, when the final steps brought nothing.
  out->lastStep = std::max(step, out->endStep);
  return true;
}

std::string RecordingEncoder::Opening(const RecordingHeader& h) {
  std::string s(kMagic, sizeof kMagic);
  Put16(s, kRecordingFormat);
  // The fields go in the order ReadHeader takes them; changing one without the other breaks
  // reading.
  std::string p;
  PutText(p, h.gameVersion);
  Put64(p, h.dataChecksum);
  Put32(p, h.startTicks);
  Put64(p, h.startMs);
  Put32(p, h.heapBytes);
  p += static_cast<char>(h.soundCard);
  Put16(p, static_cast<uint32_t>(h.args.size()));
  for (const std::string& a : h.args) PutText(p, a);
  p += static_cast<char>(h.files.size());
  for (const RecordedFile& f : h.files) {
    PutText(p, f.name);
    p += static_cast<char>(f.state);
    PutText(p, f.bytes);
  }
  return s + Block(kHeaderBlock, p);
}

void RecordingEncoder::CloseRun() {
  if (!runSteps_) return;
  const uint64_t steps = runSteps_;
  runSteps_ = 0;
  // A single step is written as a plain Clock, which leaves the step open for further events; a
  // ClockRun would claim it.
  if (steps == 1) Put(RecordedEvent{runStart_, RecordedKind::Clock, 1, 0});
  else Put(RecordedEvent{runStart_, RecordedKind::ClockRun, static_cast<uint32_t>(steps), 0});
}

void RecordingEncoder::Add(const RecordedEvent& e) {
  // A Clock of 1 ms joins the run when it lies on the step right after it, or starts one on a step
  // later than the last written. Otherwise it is written on its own below.
  if (e.kind == RecordedKind::Clock && e.a == 1 && e.step >= lastStep_) {
    if (runSteps_ && e.step == runStart_ + runSteps_ && runSteps_ < 0xFFFFFFF0u) {
      ++runSteps_;
      return;
    }
    if (!runSteps_ && e.step > lastStep_) {
      runStart_ = e.step;
      runSteps_ = 1;
      return;
    }
  }
  // A run owns its steps: something more on its last one ends the run a
  // step early, and that step's clock is written on its own, in order.
  if (runSteps_ && e.step < runStart_ + runSteps_) {
    // Clocks of 1 at steps 5, 6 and 7 make a run of 3. A key on step 7 then writes a ClockRun of 2
    // at 5, a Clock of 1 at 7 and the key after it.
    const uint64_t last = runStart_ + runSteps_ - 1;
    --runSteps_;
    CloseRun();
    Put(RecordedEvent{last, RecordedKind::Clock, 1, 0});
  }
  CloseRun();
  // A run covers its last step already; nothing is lost by leaving a
  // mark of it out.
  if (e.kind == RecordedKind::Mark && e.step <= lastStep_) return;
  Put(e);
}

void RecordingEncoder::Put(const RecordedEvent& e) {
  // An event with an earlier step is put on the last one, since a distance cannot be negative.
  const uint64_t delta = e.step >= lastStep_ ? e.step - lastStep_ : 0;
  lastStep_ = e.step >= lastStep_ ? e.step : lastStep_;
  const uint8_t kind = static_cast<uint8_t>(e.kind);
  // Distances 0 to 30 fit into the head byte; 40 becomes 31 there and a varint of 40.
  if (delta < 31) {
    events_ += static_cast<char>(delta << 3 | kind);
  } else {
    events_ += static_cast<char>(31 << 3 | kind);
    PutVarint(events_, delta);
  }
  switch (e.kind) {
    case RecordedKind::Clock:
      PutVarint(events_, e.a);
      break;
    case RecordedKind::Move:
      PutVarint(events_, e.a);
      PutVarint(events_, e.b);
      break;
    case RecordedKind::ClockRun:
      PutVarint(events_, e.a);
      // Moves on to the run's last step, as ReadEvents does; otherwise later distances would be
      // counted from the run's start.
      lastStep_ += e.a - 1;
      break;
    case RecordedKind::Button:
      events_ += static_cast<char>((e.a & 7) | (e.b ? 0x80 : 0));
      break;
    case RecordedKind::Key:
      events_ += static_cast<char>(e.a);
      events_ += static_cast<char>(e.b);
      break;
    default:
      break;
  }
}

std::string RecordingEncoder::TakeBlock() {
  // An open run is not in events_ yet and would be missing from the block. lastStep_ is kept, so
  // the next block counts on from it.
  CloseRun();
  if (events_.empty()) return {};
  std::string b = Block(kEventBlock, events_);
  events_.clear();
  return b;
}

std::string RecordingEncoder::EndBlock(uint64_t step, int exitCode) {
  std::string p;
  // TakeBlock has to come first, because an open run has not moved lastStep_ yet.
  PutVarint(p, step > lastStep_ ? step - lastStep_ : 0);
  const uint64_t code = exitCode < 0 ? (static_cast<uint64_t>(-exitCode) << 1 | 1)
                                     : static_cast<uint64_t>(exitCode) << 1;
  PutVarint(p, code);
  return Block(kEndBlock, p);
}
