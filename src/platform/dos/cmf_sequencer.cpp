/*
 * Plays a CMF song on an OPL chip by turning its MIDI-like events into register writes. CmfLoad
 * checks and copies the song, and CmfStart clears the chip and reads the first delay. The caller
 * then alternates CmfFramesUntilEvent, which plays what is due and says how many frames may be
 * rendered, with CmfElapse, which takes the rendered frames off the wait. All state between calls
 * lives in CmfSequencer: the read position, the channels, the voices and a clock that orders
 * voices by age. Rendering the sound is left to the caller.
 */
#include "platform/dos/cmf_sequencer.h"

#include <adplug/opl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Operator register offsets of the nine two-operator voices (modulator;
// the carrier is 3 above).
constexpr uint8_t kOperator[9] = {0x00, 0x01, 0x02, 0x08, 0x09,
                                  0x0A, 0x10, 0x11, 0x12};
// Bytes 0 to 9 of a record are five pairs, modulator then carrier, one pair for each of the
// registers 20h, 40h, 60h, 80h and E0h. Byte 10 goes to C0h; the rest is not used here.
constexpr int kInstrumentBytes = 16;
constexpr int kFirstPercussion = 11;  // MIDI channels 11..15 in rhythm mode
// Bass drum, snare, tom-tom, cymbal, hi-hat: key bits of register BDh.
constexpr uint8_t kPercBit[5] = {0x10, 0x08, 0x04, 0x02, 0x01};
// The single operator each of snare, tom, cymbal, hi-hat sounds on, and
// the voice whose frequency it takes.
constexpr uint8_t kPercOperator[5] = {0x13, 0x14, 0x12, 0x15, 0x11};
// Snare and hi-hat share voice 7, tom-tom and cymbal voice 8, so a hit on one also sets the pitch
// of its partner.
constexpr uint8_t kPercVoice[5] = {6, 7, 8, 8, 7};
// A damaged song made only of zero-length events would otherwise never
// let time pass.
constexpr int kMaxEventsAtOnce = 4096;

// Low byte first. There is no bounds check: the caller must know that at + 1 lies inside the data,
// as CmfLoad does after its test for 28h bytes.
uint16_t Word(const std::vector<uint8_t>& d, uint32_t at) {
  return static_cast<uint16_t>(d[at] | (d[at + 1] << 8));
}

// False means the data ran out, which the callers pass up as the end of the song. The position
// never goes beyond the size.
bool NextByte(CmfSequencer& s, uint8_t* b) {
  if (s.position >= s.data.size()) return false;
  *b = s.data[s.position++];
  return true;
}

// Seven bits a byte, high part first, with the top bit saying that more follows: 81h 48h gives 1 *
// 128 + 72 = 200. Four bytes make 28 bits at most, so the value cannot overflow.
bool NextVarLen(CmfSequencer& s, uint32_t* v) {
  *v = 0;
  for (int i = 0; i < 4; ++i) {
    uint8_t b;
    if (!NextByte(s, &b)) return false;
    *v = (*v << 7) | (b & 0x7F);
    if (!(b & 0x80)) return true;
  }
  return true;  // over-long: take what was read
}

// Null for a program the song has no record for; the note is then dropped. The pointer leads into
// s.data and is good only until the next CmfLoad.
const uint8_t* Instrument(const CmfSequencer& s, int n) {
  if (n < 0 || n >= s.instrumentCount) return nullptr;
  return s.data.data() + s.instrumentStart + n * kInstrumentBytes;
}

// Softer notes attenuate by up to about 40 dB, on a level curve.
uint8_t ScaledLevel(uint8_t level, uint8_t velocity) {
  // The low six bits are attenuation in steps of 0.75 dB, and the top two, the key scaling, pass
  // through. Velocity 127 adds nothing and 64 adds 8 steps, so a level of 10 becomes 18; the sum
  // stops at 63.
  int tl = level & 0x3F;
  // The logarithm of zero would be minus infinity.
  if (velocity == 0) velocity = 1;
  int extra = static_cast<int>(
      std::lround(-26.67 * std::log10(velocity / 127.0)));
  tl = std::min(63, tl + std::max(0, extra));
  return static_cast<uint8_t>((level & 0xC0) | tl);
}

// The argument which picks the column of the record: 0 for the modulator's bytes, 1 for the
// carrier's. It is separate from op because a drum may use a lone operator of either kind.
void WriteOperator(Copl& opl, uint8_t op, const uint8_t* rec, int which,
                   uint8_t velocity) {
  opl.write(0x20 + op, rec[0 + which]);
  opl.write(0x40 + op, ScaledLevel(rec[2 + which], velocity));
  opl.write(0x60 + op, rec[4 + which]);
  opl.write(0x80 + op, rec[6 + which]);
  opl.write(0xE0 + op, rec[8 + which] & 3);
}

// Velocity 127 writes the levels as the record has them. SetVoiceLevel must follow to make the
// voice as loud as the note asks.
void LoadVoice(Copl& opl, int v, const uint8_t* rec) {
  WriteOperator(opl, kOperator[v], rec, 0, 127);
  WriteOperator(opl, kOperator[v] + 3, rec, 1, 127);
  opl.write(0xC0 + v, rec[10] & 0x0F);
}

// Normally only the carrier is heard, and the modulator's level shapes the tone, so velocity
// leaves it as the record has it. Both levels are rewritten for each note, since a voice that
// keeps its instrument is not loaded again.
void SetVoiceLevel(Copl& opl, int v, const uint8_t* rec, uint8_t velocity) {
  opl.write(0x40 + kOperator[v] + 3, ScaledLevel(rec[3], velocity));
  // In additive mode the modulator is heard as well.
  uint8_t mod = (rec[10] & 1) ? ScaledLevel(rec[2], velocity) : rec[2];
  opl.write(0x40 + kOperator[v], mod);
}

void NoteFrequency(const CmfSequencer& s, int channel, int note,
                   uint16_t* fnum, uint8_t* block) {
  const CmfChannel& c = s.channels[channel];
  // Transpose counts 128ths of a semitone. A full bend of 8192 is two semitones.
  double semis = note + c.transpose / 128.0 + c.bend / 4096.0;
  double f = 440.0 * std::pow(2.0, (semis - 69.0) / 12.0);
  // Takes the lowest block whose number fits in ten bits, which gives the finest pitch steps. A at
  // 440 Hz gives about 9280 in block 0 and halves with each block, down to 580 in block 4. Notes
  // too high even for block 7 are held at 1023.
  for (int b = 0; b < 8; ++b) {
    double n = f * static_cast<double>(1 << (20 - b)) / 49716.0;
    if (n < 1023.5 || b == 7) {
      *fnum = static_cast<uint16_t>(std::clamp(std::lround(n), 0L, 1023L));
      *block = static_cast<uint8_t>(b);
      return;
    }
  }
}

// The key bit shares its register with the block and the top two bits of the pitch, so they have
// to be written together. For 580 in block 4 with the key on, A0h gets 44h and B0h gets 32h.
void WriteFrequency(Copl& opl, int v, uint16_t fnum, uint8_t block,
                    bool keyOn) {
  opl.write(0xA0 + v, fnum & 0xFF);
  opl.write(0xB0 + v, (keyOn ? 0x20 : 0) | (block << 2) | ((fnum >> 8) & 3));
}

// One register holds the vibrato and tremolo depths, the rhythm switch and the drum keys. It is
// built from the stored state each time, so changing one part does not lose the others.
void WriteRhythm(CmfSequencer& s, Copl& opl) {
  opl.write(0xBD, s.depthBits | (s.rhythm ? 0x20 | s.rhythmBits : 0));
}

int MelodicVoices(const CmfSequencer& s) { return s.rhythm ? 6 : 9; }

// The pitch is worked out again because the key bit cannot be cleared without writing it, and the
// tail must ring on at the same pitch. The channel must therefore still hold the note's bend and
// transpose. The new age marks when the silence began, for PickVoice.
void KeyOff(CmfSequencer& s, Copl& opl, int v) {
  CmfVoice& voice = s.voices[v];
  if (!voice.keyOn) return;
  uint16_t fnum;
  uint8_t block;
  NoteFrequency(s, voice.channel, voice.note, &fnum, &block);
  WriteFrequency(opl, v, fnum, block, false);
  voice.keyOn = false;
  voice.age = ++s.clock;
}

// Changes the bookkeeping only, not the chip, so callers pair it with OplSilence. The song data,
// position, clock and pass count stay.
void ResetState(CmfSequencer& s) {
  for (CmfVoice& v : s.voices) v = CmfVoice{};
  for (CmfChannel& c : s.channels) c = CmfChannel{};
  for (int16_t& p : s.percInstrument) p = -1;
  s.rhythm = false;
  s.rhythmBits = 0;
  s.depthBits = 0;
  s.runningStatus = 0;
  s.ticksThisPass = 0;
}

bool IsPercussion(const CmfSequencer& s, int channel) {
  return s.rhythm && channel >= kFirstPercussion;
}

void PercussionOn(CmfSequencer& s, Copl& opl, int channel, int note,
                  uint8_t velocity) {
  int p = channel - kFirstPercussion;
  const uint8_t* rec = Instrument(s, s.channels[channel].program);
  if (!rec) return;
  // A drum starts when its key bit goes from 0 to 1. The bit is cleared and written out first, or
  // a second hit on a drum still held would make no sound.
  s.rhythmBits &= ~kPercBit[p];
  WriteRhythm(s, opl);
  // The bass drum has both operators of voice 6 and is loaded like a melodic voice; the other
  // drums have one operator each.
  if (p == 0) {
    LoadVoice(opl, 6, rec);
    SetVoiceLevel(opl, 6, rec, velocity);
  } else {
    uint8_t op = kPercOperator[p];
    // Hi-hat and tom sit on modulator slots, snare and cymbal on carriers.
    int which = (p == 2 || p == 4) ? 0 : 1;
    WriteOperator(opl, op, rec, which, velocity);
  }
  // The drum has overwritten operators of this voice, so a melodic note must load its instrument
  // again once rhythm mode ends.
  s.voices[kPercVoice[p]].instrument = -1;
  uint16_t fnum;
  uint8_t block;
  NoteFrequency(s, channel, note, &fnum, &block);
  // The voice's own key bit stays off: a drum is keyed through BDh, after its pitch is in place.
  WriteFrequency(opl, kPercVoice[p], fnum, block, false);
  s.rhythmBits |= kPercBit[p];
  WriteRhythm(s, opl);
}

void NoteOff(CmfSequencer& s, Copl& opl, int channel, int note) {
  // A drum has one key bit whatever its pitch, so the note number does not matter here.
  if (IsPercussion(s, channel)) {
    s.rhythmBits &= ~kPercBit[channel - kFirstPercussion];
    WriteRhythm(s, opl);
    return;
  }
  for (int v = 0; v < MelodicVoices(s); ++v) {
    CmfVoice& voice = s.voices[v];
    if (voice.keyOn && voice.channel == channel && voice.note == note)
      KeyOff(s, opl, v);
  }
}

int PickVoice(CmfSequencer& s, int channel, int instrument, int note) {
  int n = MelodicVoices(s);
  // A note already sounding on the channel is struck again on its own voice, so repeats do not
  // pile up and a single note-off ends it.
  for (int v = 0; v < n; ++v)
    if (s.voices[v].keyOn && s.voices[v].channel == channel &&
        s.voices[v].note == note)
      return v;
  int best = -1;
  // A free voice that already holds the instrument needs no reload; among
  // equals the one silent longest lets release tails ring out.
  for (int pass = 0; pass < 2 && best < 0; ++pass) {
    for (int v = 0; v < n; ++v) {
      const CmfVoice& voice = s.voices[v];
      if (voice.keyOn) continue;
      if (pass == 0 && voice.instrument != instrument) continue;
      if (best < 0 || voice.age < s.voices[best].age) best = v;
    }
  }
  if (best >= 0) return best;
  // All voices are sounding, so the one whose note began longest ago is taken. The result is
  // therefore a valid voice in every case.
  for (int v = 0; v < n; ++v)
    if (best < 0 || s.voices[v].age < s.voices[best].age) best = v;
  return best;
}

void NoteOn(CmfSequencer& s, Copl& opl, int channel, int note,
            uint8_t velocity) {
  // MIDI uses a note-on at velocity 0 as a note-off.
  if (velocity == 0) {
    NoteOff(s, opl, channel, note);
    return;
  }
  if (IsPercussion(s, channel)) {
    PercussionOn(s, opl, channel, note, velocity);
    return;
  }
  int instrument = s.channels[channel].program;
  const uint8_t* rec = Instrument(s, instrument);
  if (!rec) return;
  int v = PickVoice(s, channel, instrument, note);
  CmfVoice& voice = s.voices[v];
  // Must come before voice.channel and voice.note change, since KeyOff works out the old pitch
  // from them. It also gives the chip the off-to-on step that starts a new attack.
  KeyOff(s, opl, v);
  if (voice.instrument != instrument) {
    LoadVoice(opl, v, rec);
    voice.instrument = static_cast<int16_t>(instrument);
  }
  SetVoiceLevel(opl, v, rec, velocity);
  voice.channel = static_cast<int8_t>(channel);
  voice.note = static_cast<uint8_t>(note);
  voice.velocity = velocity;
  voice.keyOn = true;
  voice.age = ++s.clock;
  uint16_t fnum;
  uint8_t block;
  NoteFrequency(s, channel, note, &fnum, &block);
  WriteFrequency(opl, v, fnum, block, true);
}

// Writing the pitch with the key still on bends the note without a new attack. Released voices are
// passed over, so their tails keep the pitch they ended on.
void Retune(CmfSequencer& s, Copl& opl, int channel) {
  for (int v = 0; v < MelodicVoices(s); ++v) {
    CmfVoice& voice = s.voices[v];
    if (!voice.keyOn || voice.channel != channel) continue;
    uint16_t fnum;
    uint8_t block;
    NoteFrequency(s, channel, voice.note, &fnum, &block);
    WriteFrequency(opl, v, fnum, block, true);
  }
}

void SetRhythmMode(CmfSequencer& s, Copl& opl, bool on) {
  // A song may send the same mode again; going on would drop the drums now held.
  if (on == s.rhythm) return;
  if (on) {
    // The last three voices pass to the drums. Their notes are ended first, because NoteOff no
    // longer looks at these voices in rhythm mode.
    for (int v = 6; v < 9; ++v) {
      KeyOff(s, opl, v);
      s.voices[v].instrument = -1;
    }
  }
  s.rhythm = on;
  s.rhythmBits = 0;
  WriteRhythm(s, opl);
}

void Controller(CmfSequencer& s, Copl& opl, int channel, uint8_t number,
                uint8_t value) {
  switch (number) {
    case 0x63:  // AM and vibrato depth
      s.depthBits = static_cast<uint8_t>(((value & 2) ? 0x80 : 0) |
                                         ((value & 1) ? 0x40 : 0));
      WriteRhythm(s, opl);
      break;
    case 0x66:
      s.marker = value;
      break;
    case 0x67:
      SetRhythmMode(s, opl, value != 0);
      break;
    case 0x68:
      // In 128ths of a semitone, so 64 raises the channel by a quarter tone. Controllers 68h and
      // 69h set the same field, so the later one replaces the earlier.
      s.channels[channel].transpose = value;
      Retune(s, opl, channel);
      break;
    case 0x69:
      s.channels[channel].transpose = static_cast<int16_t>(-value);
      Retune(s, opl, channel);
      break;
    case 0x7B:  // all notes off
      for (int v = 0; v < MelodicVoices(s); ++v)
        if (s.voices[v].channel == channel) KeyOff(s, opl, v);
      break;
    default:
      break;
  }
}

bool ReadDelta(CmfSequencer& s, uint32_t rate) {
  uint32_t delta;
  if (!NextVarLen(s, &delta)) return false;
  s.ticksThisPass += delta;
  // Added to what is left rather than assigned, so fractions of a frame carry over and the tempo
  // does not drift. At 96 ticks a second and 44100 frames, one tick is 459.375 frames. CmfLoad has
  // ruled out a zero divisor.
  s.framesToNext += static_cast<double>(delta) * rate / s.ticksPerSecond;
  return true;
}

// Back to the first event. The voices keep their instruments and the
// rhythm mode stays as it is, so tails still ringing at the loop point are
// not cut off by a register change (that would click).
void Restart(CmfSequencer& s, Copl& opl) {
  // Before the channels are reset, because KeyOff needs their bend and transpose to keep the tails
  // in tune.
  for (int v = 0; v < 9; ++v) KeyOff(s, opl, v);
  s.rhythmBits = 0;
  WriteRhythm(s, opl);
  for (CmfChannel& c : s.channels) c = CmfChannel{};
  s.runningStatus = 0;
  s.ticksThisPass = 0;
  s.position = s.musicStart;
}

// One event at the current position; false at the end of the song (end of
// track, end of the data, or a stream that makes no sense).
bool PlayEvent(CmfSequencer& s, Copl& opl) {
  uint8_t status;
  if (!NextByte(s, &status)) return false;
  // A data byte where a status should be means that the last channel status still holds. With none
  // seen yet, the stream makes no sense and ends.
  if (status < 0x80) {
    if (s.runningStatus == 0) return false;
    --s.position;  // the byte is the first data byte
    status = s.runningStatus;
  } else if (status < 0xF0) {
    s.runningStatus = status;
  }
  int channel = status & 0x0F;
  uint8_t a = 0, b = 0;
  switch (status & 0xF0) {
    case 0x80:
      if (!NextByte(s, &a) || !NextByte(s, &b)) return false;
      NoteOff(s, opl, channel, a & 0x7F);
      return true;
    case 0x90:
      if (!NextByte(s, &a) || !NextByte(s, &b)) return false;
      NoteOn(s, opl, channel, a & 0x7F, b & 0x7F);
      return true;
    // Key pressure has no effect here, but its bytes must be read to keep in step with the stream.
    case 0xA0:
      return NextByte(s, &a) && NextByte(s, &b);
    case 0xB0:
      if (!NextByte(s, &a) || !NextByte(s, &b)) return false;
      Controller(s, opl, channel, a, b);
      return true;
    case 0xC0:
      if (!NextByte(s, &a)) return false;
      // Takes effect at the channel's next note; those sounding keep their instrument.
      s.channels[channel].program = a & 0x7F;
      return true;
    case 0xD0:
      return NextByte(s, &a);
    case 0xE0:
      if (!NextByte(s, &a) || !NextByte(s, &b)) return false;
      // Low seven bits first. The bytes 00h 40h make 8192, which is the centre and gives a bend of
      // 0.
      s.channels[channel].bend =
          static_cast<int16_t>(((b & 0x7F) << 7 | (a & 0x7F)) - 8192);
      Retune(s, opl, channel);
      return true;
    default:
      break;
  }
  // System messages: sysex and meta events carry a length.
  uint32_t length;
  if (status == 0xFF) {
    uint8_t type;
    if (!NextByte(s, &type)) return false;
    if (type == 0x2F) return false;
    if (!NextVarLen(s, &length)) return false;
  } else if (status == 0xF0 || status == 0xF7) {
    if (!NextVarLen(s, &length)) return false;
  } else {
    return false;
  }
  // Compared with what is left rather than added to the position, so a huge length cannot wrap
  // around and pass.
  if (length > s.data.size() - s.position) return false;
  s.position += length;
  return true;
}

// Reached the end: starts over when the song repeats, else stops.
void EndOfSong(CmfSequencer& s, Copl& opl, uint32_t rate) {
  ++s.passes;
  // A song that takes no time at all cannot repeat.
  if (s.repeat && s.ticksThisPass > 0) {
    Restart(s, opl);
    // The first delay has to be read here, since PlayEvent expects the position to be at an event.
    if (ReadDelta(s, rate)) return;
  }
  CmfStop(s, opl);
}

}  // namespace

// Clearing the key bits alone would let the notes ring out. Full attenuation and the fastest
// release end them at once; the last write drops the drums and rhythm mode.
void OplSilence(Copl& opl) {
  for (int v = 0; v < 9; ++v) {
    opl.write(0xB0 + v, 0);
    for (int op : {int{kOperator[v]}, kOperator[v] + 3}) {
      opl.write(0x40 + op, 0x3F);
      opl.write(0x80 + op, 0x0F);
    }
  }
  opl.write(0xBD, 0);
}

// Finds how many of the limit bytes at p belong to the song by walking its events without playing
// them. Data without the CTMF mark counts for at most 4 bytes.
uint32_t CmfMeasure(const uint8_t* p, uint32_t limit) {
  if (limit < 4 || std::memcmp(p, "CTMF", 4) != 0) return std::min<uint32_t>(limit, 4);
  if (limit < 0x28) return limit;
  auto word = [&](uint32_t at) { return static_cast<uint32_t>(p[at] | (p[at + 1] << 8)); };
  uint32_t count = word(4) == 0x0100 ? p[0x24] : word(0x24);
  // The end of the instrument table, but not less than the header. The sum is made in 64 bits and
  // cut to the limit.
  uint32_t end = std::max<uint32_t>(0x28, std::min<uint64_t>(limit, word(6) + 16ull * count));
  uint32_t at = word(8);
  auto varlen = [&](uint32_t* v) {
    *v = 0;
    for (int i = 0; i < 4; ++i) {
      if (at >= limit) return false;
      uint8_t b = p[at++];
      *v = (*v << 7) | (b & 0x7F);
      if (!(b & 0x80)) return true;
    }
    return true;
  };
  uint8_t running = 0;
  uint32_t v;
  while (at < limit && varlen(&v) && at < limit) {
    uint8_t status = p[at];
    if (status >= 0x80) ++at;
    else if (running) status = running;
    else break;
    if (status < 0xF0) {
      running = status;
      uint8_t kind = status & 0xF0;
      // Program change and channel pressure have one data byte, the other channel messages two.
      // This may step past the limit; the loop then ends and the return cuts it back.
      at += (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
      continue;
    }
    if (status == 0xFF) {
      if (at >= limit) break;
      uint8_t type = p[at++];
      if (!varlen(&v)) break;
      // Checked after the length has been read, so the end mark is counted whole.
      if (type == 0x2F) break;
    } else if (status == 0xF0 || status == 0xF7) {
      if (!varlen(&v)) break;
    } else {
      break;
    }
    at = static_cast<uint32_t>(std::min<uint64_t>(limit, uint64_t(at) + v));
  }
  // The table may lie behind the music, so the farther of the two ends counts.
  return std::max(end, std::min(at, limit));
}

bool CmfLoad(CmfSequencer& s, const uint8_t* song, uint32_t size) {
  // Cleared before the checks, so a refused song leaves the sequencer stopped and empty, not
  // playing the old one.
  s.playing = false;
  s.data.clear();
  if (!song || size < 0x28 || std::memcmp(song, "CTMF", 4) != 0) return false;
  s.data.assign(song, song + size);
  uint16_t version = Word(s.data, 4);
  s.instrumentStart = Word(s.data, 6);
  s.musicStart = Word(s.data, 8);
  s.ticksPerSecond = Word(s.data, 0x0C);
  s.instrumentCount =
      version == 0x0100 ? s.data[0x24] : Word(s.data, 0x24);
  // Zero ticks would divide by zero in ReadDelta. A table that starts exactly at the end is
  // allowed and simply holds no instruments.
  if (s.ticksPerSecond == 0 || s.musicStart >= size ||
      s.instrumentStart > size) {
    s.data.clear();
    return false;
  }
  // A table that runs past the data keeps only its whole records.
  uint32_t room = (size - s.instrumentStart) / kInstrumentBytes;
  // With 40 bytes left, two records of 16 count and the odd 8 bytes do not. More than 128 could
  // not be reached, since a program number has seven bits.
  s.instrumentCount = static_cast<uint16_t>(
      std::min<uint32_t>(s.instrumentCount, std::min<uint32_t>(room, 128)));
  return true;
}

void CmfStart(CmfSequencer& s, Copl& opl, uint32_t rate) {
  OplSilence(opl);
  opl.write(0x01, 0x20);  // let the voices choose their waveforms
  opl.write(0x08, 0x00);
  ResetState(s);
  s.clock = 0;
  s.passes = 0;
  s.marker = 0;
  s.framesToNext = 0;
  s.position = s.musicStart;
  s.playing = !s.data.empty();
  // Events stand behind their delays, so the first delay is read before anything plays. After a
  // failed CmfLoad the data is empty and the song does not start.
  if (s.playing && !ReadDelta(s, rate)) CmfStop(s, opl);
}

// The song data stays, so CmfStart can play it again without another CmfLoad.
void CmfStop(CmfSequencer& s, Copl& opl) {
  s.playing = false;
  ResetState(s);
  OplSilence(opl);
}

uint32_t CmfFramesUntilEvent(CmfSequencer& s, Copl& opl, uint32_t maxFrames,
                             uint32_t rate) {
  int events = 0;
  // Less than one whole frame left means due now, so events falling on the same frame are played
  // together. The end of the song is handled inside the loop, which lets a repeat run on without a
  // gap.
  while (s.playing && s.framesToNext < 1.0) {
    if (++events > kMaxEventsAtOnce) {
      CmfStop(s, opl);
      break;
    }
    if (!PlayEvent(s, opl) || !ReadDelta(s, rate)) EndOfSong(s, opl, rate);
  }
  // Once stopped there is nothing to wait for, and the caller may render its whole block. The
  // result is at least 1 so that the caller moves on.
  if (!s.playing) return std::max<uint32_t>(1, maxFrames);
  // A wait of 459.375 frames gives 459, and the 0.375 stays for the next delay. If maxFrames is
  // 256, the caller gets 256 and then 203.
  double due = std::floor(s.framesToNext);
  return static_cast<uint32_t>(
      std::clamp<double>(due, 1.0, std::max<uint32_t>(1, maxFrames)));
}

// Expects the number of frames really rendered, no more than CmfFramesUntilEvent allowed;
// rendering more would make the next event late.
void CmfElapse(CmfSequencer& s, uint32_t frames) {
  if (s.playing) s.framesToNext -= frames;
}
