/*
 * Lays out a song as a 0x28-byte header, an optional title, 16-byte instrument records and one
 * stream of delta-timed events, and parses that layout back. WriteCmf appends the parts in order
 * and patches each offset into the header as it gets there, so moving a part means moving its
 * patch. Writer and reader each carry a tick clock and a running status from event to event,
 * because a delta or an omitted status byte has meaning only after the event before it. A song
 * read back may differ from its source: events come out sorted, Note Offs as silent Note Ons, and
 * events past the end tick are gone.
 */
#include "cmf.h"

#include <algorithm>
#include <cstring>

namespace {

void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// The low seven bits come off first but must be written last, so the groups gather in tmp and are
// pushed in reverse. 200 gives 0x48, then 0x81, and is written as 81 48; five groups hold any
// 32-bit value.
void PutVarLen(std::vector<uint8_t>& b, uint32_t v) {
  uint8_t tmp[5];
  int n = 0;
  tmp[n++] = v & 0x7F;
  while (v >>= 7) tmp[n++] = static_cast<uint8_t>(0x80 | (v & 0x7F));
  while (n) b.push_back(tmp[--n]);
}

int DataBytes(uint8_t status) {
  uint8_t kind = status & 0xF0;
  return (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
}

// At one instant, releases go before new notes so a repeated pitch
// restarts instead of being cut by its own earlier note.
int Order(const CmfEvent& e) {
  uint8_t kind = e.status & 0xF0;
  if (kind == 0x80 || (kind == 0x90 && e.b == 0)) return 0;
  if (kind == 0x90) return 2;
  return 1;  // controllers and programs set up before the notes
}

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

std::vector<uint8_t> WriteCmf(const CmfSong& song, uint32_t size) {
  constexpr size_t kHeader = 0x28;
  std::vector<uint8_t> b(kHeader, 0);
  std::memcpy(b.data(), "CTMF", 4);
  Put16(b, 4, 0x0101);
  if (!song.title.empty()) {
    Put16(b, 0x0E, static_cast<uint16_t>(b.size()));
    b.insert(b.end(), song.title.begin(), song.title.end());
    b.push_back(0);
  }
  Put16(b, 6, static_cast<uint16_t>(b.size()));
  for (const CmfInstrument& ins : song.instruments)
    b.insert(b.end(), ins.begin(), ins.end());
  Put16(b, 8, static_cast<uint16_t>(b.size()));
  Put16(b, 0x0A, song.ticksPerQuarter);
  Put16(b, 0x0C, song.ticksPerSecond);
  Put16(b, 0x24, static_cast<uint16_t>(song.instruments.size()));
  Put16(b, 0x26, song.tempo);

  std::vector<CmfEvent> events = song.events;
  // Stable, so events of equal tick and rank, such as two controller changes, keep the song's own
  // order.
  std::stable_sort(events.begin(), events.end(),
                   [](const CmfEvent& x, const CmfEvent& y) {
                     if (x.tick != y.tick) return x.tick < y.tick;
                     return Order(x) < Order(y);
                   });
  uint32_t now = 0;
  uint8_t running = 0;
  for (CmfEvent e : events) {
    // After sorting, everything behind this event is late too; stopping here also keeps endTick -
    // now from wrapping below zero.
    if (e.tick > song.endTick) break;
    b[0x14 + (e.status & 0x0F)] = 1;
    // Note Off as a silent Note On: shorter under running status, and read
    // alike by every player.
    if ((e.status & 0xF0) == 0x80) {
      e.status = static_cast<uint8_t>(0x90 | (e.status & 0x0F));
      e.b = 0;
    }
    PutVarLen(b, e.tick - now);
    now = e.tick;
    // No channel message has status 0, so the first event is sure to write its own.
    if (e.status != running) b.push_back(e.status);
    running = e.status;
    b.push_back(e.a & 0x7F);
    if (DataBytes(e.status) == 2) b.push_back(e.b & 0x7F);
  }
  PutVarLen(b, song.endTick - now);
  b.push_back(0xFF);
  b.push_back(0x2F);
  b.push_back(0x00);
  if (size == 0) return b;
  // Must come before resize, which would cut the end off a song that is too long.
  if (b.size() > size || b.size() > 0xFFFF) return {};
  b.resize(size, 0);
  return b;
}

// On failure *out keeps whatever was parsed up to then, so only the return value tells whether it
// is complete.
bool ReadCmf(const uint8_t* p, size_t size, CmfRead* out, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return false;
  };
  *out = CmfRead{};
  if (size < 0x28 || std::memcmp(p, "CTMF", 4) != 0) return fail("no CTMF header");
  out->version = Get16(p + 4);
  uint16_t instruments = Get16(p + 6);
  uint16_t music = Get16(p + 8);
  out->ticksPerQuarter = Get16(p + 0x0A);
  out->ticksPerSecond = Get16(p + 0x0C);
  uint16_t count = out->version == 0x0100 ? p[0x24] : Get16(p + 0x24);
  if (out->ticksPerSecond == 0) return fail("no clock rate");
  if (instruments + 16ull * count > size) return fail("instrument table runs past the end");
  if (music >= size) return fail("music starts past the end");
  for (int i = 0; i < count; ++i) {
    CmfInstrument ins;
    std::memcpy(ins.data(), p + instruments + 16 * i, 16);
    out->instruments.push_back(ins);
  }
  size_t at = music;
  uint32_t tick = 0;
  uint8_t running = 0;
  auto byte = [&](uint8_t* v) {
    if (at >= size) return false;
    *v = p[at++];
    return true;
  };
  // Takes at most four bytes, so values up to 0x0FFFFFFF; a fourth byte with its high bit still
  // set fails just as running out of data does.
  auto varlen = [&](uint32_t* v) {
    *v = 0;
    for (int i = 0; i < 4; ++i) {
      uint8_t c;
      if (!byte(&c)) return false;
      *v = (*v << 7) | (c & 0x7F);
      if (!(c & 0x80)) return true;
    }
    return false;
  };
  while (at < size) {
    uint32_t delta;
    if (!varlen(&delta)) return fail("delta runs past the end");
    tick += delta;
    uint8_t status;
    if (!byte(&status)) return fail("event runs past the end");
    if (status < 0x80) {
      if (!running) return fail("data byte without a status");
      // The byte just read is already the event's first data byte, so it is put back to be read
      // again as e.a.
      --at;
      status = running;
    } else if (status < 0xF0) {
      running = status;
    }
    if (status < 0xF0) {
      CmfEvent e;
      e.tick = tick;
      e.status = status;
      if (!byte(&e.a)) return fail("event runs past the end");
      if (DataBytes(status) == 2 && !byte(&e.b)) return fail("event runs past the end");
      out->events.push_back(e);
      continue;
    }
    uint32_t length;
    if (status == 0xFF) {
      uint8_t type;
      if (!byte(&type)) return fail("meta event runs past the end");
      if (!varlen(&length)) return fail("meta event runs past the end");
      if (type == 0x2F) {
        out->sawEndOfTrack = true;
        out->endTick = tick;
        out->musicEnd = static_cast<uint32_t>(at);
        return true;
      }
    } else if (status == 0xF0 || status == 0xF7) {
      if (!varlen(&length)) return fail("sysex runs past the end");
    } else {
      return fail("unknown system event");
    }
    // Compared with what is left rather than by adding to at, so a huge length cannot wrap round.
    if (length > size - at) return fail("event runs past the end");
    at += length;
  }
  // Data that stops cleanly between events is accepted without an end of track; sawEndOfTrack
  // stays false.
  out->endTick = tick;
  out->musicEnd = static_cast<uint32_t>(at);
  return true;
}
