/*
 * Composes four songs from text notation and turns them into CMF event lists. Every song is a plan
 * that orders sections, and a section holds strings for chords, melody, bass, arpeggio and drums.
 * Build sets up the channels, then hands a running tick to PlaySection, which parses the strings,
 * writes the voices through one shared Writer and returns the tick where the next section starts.
 * The chords set a section's length and also feed the harmony, pad, arpeggio and bass, so they are
 * parsed first. ComposeSong returns the song as data, while MakeSong passes it on to be written as
 * bytes.
 */
#include "sound_music.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace {

// Notes are shortened by 2 to 4 ticks below so that repeated pitches strike again. A sixteenth
// must stay longer than that, because the lengths are unsigned and would wrap.
constexpr uint32_t kStep = 12;  // ticks per sixteenth note
constexpr uint32_t kBar = 16 * kStep;

// In CMF rhythm mode channels 11 to 15 are the five drums, which is why the melodic parts stay on
// 0 to 4.
enum : uint8_t {
  kLead = 0, kHarmony = 1, kPad = 2, kBass = 3, kArp = 4,
  kKickCh = 11, kSnareCh = 12, kTomCh = 13, kCymbalCh = 14, kHatCh = 15,
};

// These values are sent as program numbers and index kPatches, so the order here must match the
// rows of that table.
enum Patch : uint8_t {
  kBrass, kStrings, kBassGuitar, kMallet, kSynthLead, kFlute, kHorn,
  kKick, kSnare, kTom, kCymbal, kHat, kPatchCount
};

// The FM patches: modulator/carrier characteristic, level, attack/decay,
// sustain/release, wave; feedback/connection. The drums sound on a single
// operator, so both halves of theirs are the same.
const CmfInstrument kPatches[kPatchCount] = {
    // Brass: the modulator swells a little later than the carrier.
    {0x21, 0x61, 0x19, 0x00, 0x72, 0x94, 0x24, 0x16, 0x00, 0x00, 0x0C},
    // Strings: slow bow, vibrato, long release.
    {0x61, 0x61, 0x1E, 0x06, 0x52, 0x53, 0x13, 0x04, 0x01, 0x00, 0x06},
    // Bass: a plucked attack settling to a firm sustain.
    {0x21, 0x21, 0x15, 0x00, 0xF5, 0xF3, 0x75, 0x38, 0x00, 0x00, 0x0A},
    // Mallet: struck, no sustain.
    {0x04, 0x01, 0x24, 0x00, 0xF6, 0xF5, 0x46, 0x45, 0x00, 0x00, 0x04},
    // Synth lead: bright, strong feedback.
    {0x21, 0x61, 0x13, 0x00, 0xF2, 0xF1, 0x14, 0x16, 0x00, 0x00, 0x0A},
    // Flute: soft, breathy onset.
    {0x61, 0x61, 0x2A, 0x02, 0x74, 0x75, 0x14, 0x05, 0x00, 0x00, 0x02},
    // Horn: a darker brass for the second voice.
    {0x21, 0x21, 0x1F, 0x04, 0x62, 0x73, 0x25, 0x16, 0x00, 0x00, 0x08},
    // Kick (both operators of the bass drum voice).
    {0x01, 0x01, 0x0D, 0x03, 0xF8, 0xF6, 0xF8, 0x47, 0x00, 0x00, 0x08},
    {0x01, 0x01, 0x04, 0x04, 0xF6, 0xF6, 0x68, 0x68, 0x00, 0x00, 0x00},  // snare
    {0x02, 0x02, 0x00, 0x00, 0xF6, 0xF6, 0x57, 0x57, 0x00, 0x00, 0x00},  // tom
    {0x01, 0x01, 0x08, 0x08, 0xF4, 0xF4, 0x25, 0x25, 0x00, 0x00, 0x00},  // cymbal
    {0x01, 0x01, 0x09, 0x09, 0xF9, 0xF9, 0x6A, 0x6A, 0x00, 0x00, 0x00},  // hat
};

// The pitches the rhythm section's drums are tuned to.
constexpr int kKickNote = 35, kSnareNote = 62, kTomNote = 50;

// ---- Notation -----------------------------------------------------------

int PitchClass(char letter) {
  // Semitones above C. Only capital A to G may come in, as the letter is used as an index without
  // a check.
  static const int kClass[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
  return kClass[letter - 'A'];
}

// "C#5" and the like: MIDI note numbers with C4 = 60.
int ParseNote(const std::string& t, size_t* at) {
  // Capitals are forced here, so melodies may use small letters; chord names go to PitchClass as
  // they are and need a capital.
  int pc = PitchClass(static_cast<char>(std::toupper(t[*at])));
  ++*at;
  // The accidental may push the class to -1 or 12, which the sum below carries into the
  // neighbouring octave: Cb4 gives 60 - 1 = 59, the same key as B3.
  if (*at < t.size() && t[*at] == '#') { ++pc; ++*at; }
  else if (*at < t.size() && t[*at] == 'b') { --pc; ++*at; }
  int octave = 4;
  if (*at < t.size() && std::isdigit(static_cast<unsigned char>(t[*at]))) octave = t[(*at)++] - '0';
  // C#5 gives 12 * 6 + 1 = 73. The index is left just past the note, where ParseMelody looks for
  // the slash.
  return 12 * (octave + 1) + pc;
}

struct Chord {
  int root = 0;  // pitch class
  // Semitones above the root, root included; a minor triad is 0, 3, 7.
  std::vector<int> intervals;
};

Chord ParseChord(const std::string& name) {
  Chord c;
  size_t at = 1;
  int pc = PitchClass(name[0]);
  if (name.size() > 1 && name[1] == '#') { ++pc; ++at; }
  else if (name.size() > 1 && name[1] == 'b') { --pc; ++at; }
  // Adding 12 first keeps a Cb, which is -1 at this point, from becoming a negative root; it ends
  // as 11.
  c.root = (pc + 12) % 12;
  std::string q = name.substr(at);
  // A suffix not listed here, the empty one included, gives a major triad, so a misspelt quality
  // raises no error.
  if (q == "m") c.intervals = {0, 3, 7};
  else if (q == "7") c.intervals = {0, 4, 7, 10};
  else if (q == "m7") c.intervals = {0, 3, 7, 10};
  else if (q == "sus4") c.intervals = {0, 5, 7};
  else if (q == "dim") c.intervals = {0, 3, 6};
  else c.intervals = {0, 4, 7};
  return c;
}

// Ticks count from the start of the song, not of the section, and the chord covers tick up to but
// not including tick + length.
struct TimedChord {
  uint32_t tick;
  uint32_t length;
  Chord chord;
};

// "Dm | Bb | Gm A | Dm": one bar per '|', two chords share a bar.
std::vector<TimedChord> ParseChords(const char* text, uint32_t start) {
  std::vector<TimedChord> out;
  std::string s(text);
  uint32_t bar = start;
  size_t from = 0;
  // The last cell has no bar line after it: its end is set to the text's size, and the step past
  // it then ends the loop.
  while (from <= s.size()) {
    size_t to = s.find('|', from);
    if (to == std::string::npos) to = s.size();
    std::vector<std::string> names;
    std::string cell = s.substr(from, to - from), word;
    // The added space closes the last word, so no separate step is needed after the loop.
    for (char ch : cell + " ") {
      if (ch == ' ') { if (!word.empty()) names.push_back(word); word.clear(); }
      else word += ch;
    }
    // A cell without a chord takes no time at all; it is not a bar of silence.
    if (!names.empty()) {
      // Two chords get 96 ticks each. The count should divide 192 evenly, since PlaySection works
      // out the number of bars from the last chord's end: five chords of 38 ticks would stop at
      // 190 and lose a bar.
      uint32_t each = kBar / static_cast<uint32_t>(names.size());
      for (size_t i = 0; i < names.size(); ++i)
        out.push_back({bar + static_cast<uint32_t>(i) * each, each, ParseChord(names[i])});
      bar += kBar;
    }
    from = to + 1;
  }
  return out;
}

// Past the last chord, the last one goes on sounding. The list must not be empty, and the
// reference lives only as long as the list does.
const Chord& ChordAt(const std::vector<TimedChord>& chords, uint32_t tick) {
  for (const TimedChord& c : chords)
    if (tick >= c.tick && tick < c.tick + c.length) return c.chord;
  return chords.back().chord;
}

struct MelodyNote {
  uint32_t tick;
  uint32_t length;
  int note;  // -1 rest
};

// "D5/6 A4/2 r/4": pitch (or r) and length in sixteenths; the length
// carries over when left out. '|' marks bars for the reader only.
std::vector<MelodyNote> ParseMelody(const char* text, uint32_t start) {
  std::vector<MelodyNote> out;
  std::string s(text), token;
  // The length is kept outside the loop so that a note without one repeats the previous value;
  // until one is given it is a quarter note.
  uint32_t tick = start, length = 4;
  for (char ch : s + " ") {
    // Bar lines only separate tokens. Nothing checks that a bar adds up to 16, so a wrong length
    // shifts the rest of the tune against its chords.
    if (ch != ' ' && ch != '|') { token += ch; continue; }
    if (token.empty()) continue;
    size_t at = 0;
    int note = -1;
    // The rest sign is tested before ParseNote, which has no entry for that letter. Rests are
    // stored too, with note -1, and still move the tick forward.
    if (token[0] == 'r') at = 1;
    else note = ParseNote(token, &at);
    if (at < token.size() && token[at] == '/') length = std::stoi(token.substr(at + 1));
    out.push_back({tick, length * kStep, note});
    tick += length * kStep;
    token.clear();
  }
  return out;
}

// ---- Arrangement --------------------------------------------------------

struct Drums {
  // A part is null when it is silent, otherwise a string of sixteen characters, one per sixteenth:
  // PlayDrums reads all sixteen without looking for an end.
  const char* kick;
  const char* snare;
  const char* hat;
  const char* tom;
  const char* cymbal;
};

// Null strings switch a part off. The section has no length of its own, as its chords decide it,
// and the lead patch matters only when there is a melody.
struct Section {
  const char* chords;
  const char* melody;    // the lead line, or none
  Patch lead;
  bool harmony;          // a second voice under the lead
  bool pad;              // sustained chords
  const char* bass;      // one bar of sixteenths, see PlayBass
  const char* arp;       // chord-tone indexes, one per arpStep sixteenths
  // Counted in sixteenths and must be at least 1: PlaySection divides by it and advances its
  // arpeggio loop by it.
  uint32_t arpStep;
  const Drums* drums;    // every bar
  const Drums* fill;     // the section's last bar
  // May be negative for quiet sections. Writer::Note clamps the sum, so a loud section flattens
  // its strongest accents: in kMenuA2 a lead note on the beat reaches 116 + 6 + 6 = 128 and is
  // written as 127.
  int loudness;          // added to every velocity
  bool crash;            // a cymbal on the section's first beat
};

struct SongPlan {
  const char* title;
  uint16_t bpm;  // a multiple of 5, so the clock rate is whole
  Patch harmonyPatch, padPatch, arpPatch;
  // The plan points at the sections without owning them, so they must outlive it; the same section
  // may appear more than once.
  std::vector<const Section*> order;
};

struct Writer {
  // Filled part by part, section by section, and therefore not in order of tick.
  std::vector<CmfEvent> events;
  void Note(uint8_t channel, uint32_t tick, uint32_t length, int note, int velocity) {
    // A pitch outside 12 to 108 or an empty length is dropped without notice, which keeps each
    // note-on paired with its note-off.
    if (note < 12 || note > 108 || length == 0) return;
    uint8_t v = static_cast<uint8_t>(std::clamp(velocity, 1, 127));
    events.push_back({tick, static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(note), v});
    events.push_back({tick + length, static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(note), 0});
  }
  void Program(uint8_t channel, uint32_t tick, uint8_t patch) {
    events.push_back({tick, static_cast<uint8_t>(0xC0 | channel), patch, 0});
  }
  void Control(uint8_t channel, uint32_t tick, uint8_t number, uint8_t value) {
    events.push_back({tick, static_cast<uint8_t>(0xB0 | channel), number, value});
  }
};

// Chord tones from low upward: the pitch class set placed from floor on.
std::vector<int> ChordTones(const Chord& c, int floor, int count) {
  // Scans upward one semitone at a time and keeps the pitches belonging to the chord. Dm from 55
  // with three tones gives 57, 62, 65, so the result is often an inversion and the root need not
  // come first.
  std::vector<int> tones;
  for (int n = floor; static_cast<int>(tones.size()) < count && n < 128; ++n)
    for (int i : c.intervals)
      if ((n - c.root - i) % 12 == 0) tones.push_back(n);
  return tones;
}

int BassRoot(const Chord& c) {
  // A D root gives 38 and a G root 43. The lowest note a pattern can reach is L under an A root,
  // 33 - 5 = 28.
  int n = 33;  // A1: roots sit between A1 and G#2
  while ((n - c.root) % 12 != 0) ++n;
  return n;
}

// Bass letters: R root, O octave, 5 fifth, L fifth below, 3 third,
// 7 seventh, b a semitone above the root; '-' holds, '.' rests.
void PlayBass(Writer& w, const char* pattern, const std::vector<TimedChord>& chords,
              uint32_t start, uint32_t bars, int loudness) {
  for (uint32_t bar = 0; bar < bars; ++bar) {
    for (int i = 0; i < 16; ++i) {
      char c = pattern[i];
      // Held steps were already counted into the note before them. A hold at the start of the
      // pattern is silent, as notes do not carry over from the previous bar.
      if (c == '-' || c == '.') continue;
      int held = 1;
      while (i + held < 16 && pattern[i + held] == '-') ++held;
      uint32_t tick = start + bar * kBar + i * kStep;
      // Looked up at the note's own tick, so in a bar of two chords the bass follows the change:
      // in the Gm A bar of kMenuA, step 0 plays 43 and step 8 plays 33.
      const Chord& chord = ChordAt(chords, tick);
      int root = BassRoot(chord);
      bool minor = std::find(chord.intervals.begin(), chord.intervals.end(), 3) != chord.intervals.end();
      int note = root;
      switch (c) {
        case 'O': note = root + 12; break;
        case '5': note = root + 7; break;
        case 'L': note = root - 5; break;
        case '3': note = root + (minor ? 3 : 4); break;
        case '7': note = root + 10; break;
        case 'b': note = root + 1; break;
        default: break;
      }
      int accent = (i % 4 == 0) ? 8 : 0;
      // R------- lasts 8 * 12 - 2 = 94 ticks, leaving two of silence before the next note on this
      // single voice.
      w.Note(kBass, tick, held * kStep - 2, note, 90 + accent + loudness);
    }
  }
}

void PlayDrums(Writer& w, const Drums& d, uint32_t tick, int loudness) {
  const char* lines[5] = {d.kick, d.snare, d.hat, d.tom, d.cymbal};
  const uint8_t channels[5] = {kKickCh, kSnareCh, kHatCh, kTomCh, kCymbalCh};
  // On the OPL the snare and hi-hat take their pitch from one channel and the tom and cymbal from
  // another, so each pair is given the same note.
  const int notes[5] = {kKickNote, kSnareNote, kSnareNote, kTomNote, kTomNote};
  for (int k = 0; k < 5; ++k) {
    if (!lines[k]) continue;
    for (int i = 0; i < 16; ++i) {
      char c = lines[k][i];
      if (c == '.') continue;
      int velocity = c == 'x' ? 118 : c == 'o' ? 84 : 100;
      // Only the tom line reads digits as pitch: 1 is the plain tom at 50 and 5 is 58, so 5.4.3.2.
      // falls in whole tones. Digits strike at the middle velocity of 100.
      int note = notes[k];
      // Toms step down through a fill: a digit names how far.
      if (k == 3 && std::isdigit(static_cast<unsigned char>(c))) note = kTomNote + 2 * (c - '1');
      w.Note(channels[k], tick + i * kStep, kStep - 2, note, velocity + loudness);
    }
  }
}

uint32_t PlaySection(Writer& w, const SongPlan& plan, const Section& s, uint32_t start) {
  std::vector<TimedChord> chords = ParseChords(s.chords, start);
  // From the section's start to the end of its last chord; eight full bars give 1536 / 192 = 8. A
  // section therefore needs at least one chord.
  uint32_t bars = static_cast<uint32_t>((chords.back().tick + chords.back().length - start) / kBar);
  uint32_t end = start + bars * kBar;

  if (s.melody) {
    w.Program(kLead, start, s.lead);
    for (const MelodyNote& m : ParseMelody(s.melody, start)) {
      // Rests end here, as does anything that starts after the chords have run out. A note that
      // starts in time but runs over is cut at the section's end below.
      if (m.note < 0 || m.tick >= end) continue;
      // Phrases breathe: a short gap before the next note re-strikes it.
      uint32_t length = std::min(m.length, end - m.tick) - 3;
      // Notes on a quarter-note beat, every 48 ticks from the section's start, are struck a little
      // harder.
      int accent = (m.tick - start) % (4 * kStep) == 0 ? 6 : 0;
      w.Note(kLead, m.tick, length, m.note, 116 + accent + s.loudness);
      if (s.harmony) {
        const Chord& c = ChordAt(chords, m.tick);
        // Looks for the nearest chord tone three to nine semitones below the lead, so the second
        // voice never comes closer than a minor third. D5 (74) over Dm tries 71 and 70, then takes
        // 69, the A. That range of seven semitones is wider than any gap within the chord shapes
        // of ParseChord, so a tone is found even when the lead is not in the chord.
        int below = -1;
        for (int n = m.note - 3; n >= m.note - 9 && below < 0; --n)
          for (int i : c.intervals)
            if ((n - c.root - i) % 12 == 0) { below = n; break; }
        if (below > 0) w.Note(kHarmony, m.tick, length, below, 90 + s.loudness);
      }
    }
  }
  for (const TimedChord& tc : chords) {
    if (s.pad) {
      // Six voices in all: with both a second voice and an arpeggio, the
      // pad keeps only the upper two notes of its chord.
      int count = (s.melody && s.harmony && s.arp) ? 2 : 3;
      std::vector<int> tones = ChordTones(tc.chord, 55, 3);
      // Drops from the bottom: for Dm the A at 57 goes while 62 and 65 stay. Lead, second voice,
      // bass and arpeggio then leave room for exactly these two.
      tones.erase(tones.begin(), tones.begin() + (3 - count));
      for (int n : tones) w.Note(kPad, tc.tick, tc.length - 4, n, 58 + s.loudness);
    }
    if (s.arp) {
      // Six tones from D4 up span about two octaves; over Em they are 64, 67, 71, 76, 79, 83, and
      // digit 4 picks 79.
      std::vector<int> tones = ChordTones(tc.chord, 62, 6);
      size_t len = std::strlen(s.arp);
      uint32_t step = s.arpStep * kStep, i = 0;
      for (uint32_t t = tc.tick; t < tc.tick + tc.length; t += step, ++i) {
        // The position counts from the section's start, not the chord's, so the figure runs on
        // across a chord change while its digits pick tones of the new chord.
        char c = s.arp[(t - start) / step % len];
        if (c == '.') continue;
        int velocity = 74 + ((t - start) % (4 * kStep) == 0 ? 8 : 0) + s.loudness;
        w.Note(kArp, t, step - 2, tones[(c - '0') % tones.size()], velocity);
      }
    }
  }
  if (s.bass) PlayBass(w, s.bass, chords, start, bars, s.loudness);
  for (uint32_t bar = 0; bar < bars; ++bar) {
    // In an eight-bar section bar 7 takes the fill and bar 3 gets the snare pickup below. Without
    // a fill the last bar keeps the normal drums.
    bool fill = bar + 1 == bars && s.fill;
    const Drums* d = fill ? s.fill : s.drums;
    if (!d) continue;
    PlayDrums(w, *d, start + bar * kBar, s.loudness);
    // Halfway through an eight-bar phrase the snare leads into the next.
    if (!fill && bar % 4 == 3 && d->snare && d->snare[15] == '.')
      w.Note(kSnareCh, start + bar * kBar + 15 * kStep, kStep - 2, kSnareNote, 80 + s.loudness);
  }
  if (s.crash) w.Note(kCymbalCh, start, 3 * kStep, kTomNote, 112 + s.loudness);
  (void)plan;
  // The next section begins exactly here, so a change to the chords moves everything after it.
  return end;
}

CmfSong Build(const SongPlan& plan) {
  Writer w;
  // Written ahead of the program changes, so that the drum channels already mean drums when their
  // patches are chosen.
  w.Control(kLead, 0, 0x67, 1);  // rhythm mode: five drums, six voices
  // Only a starting value: each section with a melody sets its own lead patch on this channel.
  w.Program(kLead, 0, kBrass);
  w.Program(kHarmony, 0, plan.harmonyPatch);
  w.Program(kPad, 0, plan.padPatch);
  w.Program(kBass, 0, kBassGuitar);
  w.Program(kArp, 0, plan.arpPatch);
  w.Program(kKickCh, 0, kKick);
  w.Program(kSnareCh, 0, kSnare);
  w.Program(kTomCh, 0, kTom);
  w.Program(kCymbalCh, 0, kCymbal);
  w.Program(kHatCh, 0, kHat);
  uint32_t tick = 0;
  for (const Section* s : plan.order) tick = PlaySection(w, plan, *s, tick);
  CmfSong song;
  song.title = plan.title;
  song.ticksPerQuarter = 4 * kStep;
  // 48 ticks a quarter over 60 seconds is four fifths of the tempo: 120 gives 96 ticks a second
  // and 140 gives 112. Other tempos would be cut to a whole number and play slightly slow.
  song.ticksPerSecond = static_cast<uint16_t>(plan.bpm * 4 * kStep / 60);
  song.tempo = plan.bpm;
  song.instruments.assign(std::begin(kPatches), std::end(kPatches));
  // The Writer is finished at this point; its list is moved, not copied.
  song.events = std::move(w.events);
  song.endTick = tick;
  return song;
}

// ---- The songs ------------------------------------------------------------

// Drum parts. Snare: x accent, o ghost; toms: digits fall in pitch.
const Drums kMarch = {"x.......x.......", "....x.......x.o.", "o.o.o.o.o.o.o.o.", nullptr, nullptr};
const Drums kMarchFill = {"x.......x.......", "....x...x.x.xoxx", "o.o.o.o.........", nullptr, nullptr};
const Drums kTimpani = {nullptr, nullptr, nullptr, "x.......o.......", nullptr};
const Drums kRoll = {"x...............", "oooooooooooooooo", nullptr, "x.......x...x...", nullptr};
const Drums kRollUp = {"x.......x.......", "ooooooooxxxxxxxx", nullptr, "x...............", nullptr};
const Drums kCadence = {"x.......x.......", "x..x.xx.x..x.xxx", "........o.o.o.o.", nullptr, nullptr};
const Drums kCadenceFill = {"x.......x...x...", "x..x.xx.xxxxxxxx", nullptr, nullptr, nullptr};
// Without a snare line the pickup in PlaySection is skipped, so this pattern repeats unchanged.
const Drums kTenseHat = {"x.........x.....", nullptr, "o.o.o.o.o.o.o.o.", "......o.......o.", nullptr};
const Drums kTenseBeat = {"x.....x...x.....", "....o.......x...", "o.ooo.ooo.ooo.oo", "..............o.", nullptr};
const Drums kTenseFill = {"x.....x...x.....", "....o.......xxxx", "o.ooo.oo........", "........5.4.3.2.", nullptr};
const Drums kToms = {"x.......x.......", nullptr, nullptr, "5..5..4..4..3.2.", nullptr};
const Drums kRock = {"x.....x.x.......", "....x.......x...", "x.o.x.o.x.o.x.o.", nullptr, nullptr};
const Drums kRockFill = {"x.....x.x.......", "....x...xoxoxxxx", "x.o.x.o.........", "..........5.4.3.", nullptr};
const Drums kDrive = {"x...x...x...x...", nullptr, "x.o.x.o.x.o.x.o.", nullptr, nullptr};
const Drums kDriveFill = {"x...x...x...x...", "........xoxoxxxx", "x.o.x.o.........", nullptr, nullptr};

// Song 1, the menu theme: D minor, heroic brass over a march.
const Section kMenuIntro = {
    "Dm | Dm | Bb | A", nullptr, kBrass, false, true,
    "R-------R-------", nullptr, 2, &kTimpani, &kRollUp, -6, true};
const Section kMenuA = {
    "Dm | Bb | C | A | Dm | Bb | Gm A | Dm",
    "D5/6 A4/2 D5/4 F5/4 | F5/6 E5/2 D5/4 C5/4 | C5/6 G4/2 C5/4 E5/4 | E5/8 C#5/4 A4/4 |"
    "D5/6 A4/2 D5/4 F5/4 | G5/6 F5/2 D5/4 Bb4/4 | Bb4/4 D5/4 C#5/4 E5/4 | D5/12 A4/4",
    kBrass, false, true, "R---5---R---5-R-", nullptr, 2, &kMarch, &kMarchFill, 0, true};
const Section kMenuB = {
    "F | C | Dm | Bb | F | C | Bb | A",
    "A5/6 G5/2 F5/4 C5/4 | G5/6 F5/2 E5/4 C5/4 | F5/6 E5/2 D5/4 A4/4 | Bb4/4 D5/4 F5/8 |"
    "A5/6 G5/2 F5/4 A5/4 | C6/8 Bb5/4 G5/4 | F5/4 D5/4 Bb4/4 D5/4 | E5/8 C#5/4 E5/4",
    kBrass, true, true, "R---R-5-R---O-5-", "0123", 2, &kMarch, &kMarchFill, 4, true};
// Takes the text of kMenuA by pointer, so an edit to that tune or its chords changes this repeat
// too. The second voice and the arpeggio together thin the pad to two notes.
const Section kMenuA2 = {
    kMenuA.chords, kMenuA.melody, kBrass, true, true, "R-R-5-R-R-R-5-O-", "0123", 2,
    &kMarch, &kMarchFill, 6, true};
const Section kMenuC = {
    "Bb | F | Gm | D | Bb | F | Gm | A",
    "D5/8 F5/8 | C5/8 A4/8 | Bb4/6 C5/2 D5/8 | F#4/16 | D5/8 G5/8 | F5/6 E5/2 C5/8 |"
    "D5/4 Bb4/4 G4/4 Bb4/4 | A4/12 C#5/4",
    kStrings, true, true, "R-------5-------", "0121", 2, &kTimpani, &kRollUp, -4, false};
// Each bar of the lead must still fill 16 sixteenths; the closing rest makes up the last two after
// the 14 of the E.
const Section kMenuOutro = {
    "Bb | A", "F5/6 G5/2 F5/4 D5/4 | E5/14 r/2", kBrass, true, true, "R-------R---R-R-",
    nullptr, 2, &kRoll, &kRollUp, 2, false};
const SongPlan kSong1 = {"Torvane: Desert Command", 120, kHorn, kStrings, kMallet,
                         {&kMenuIntro, &kMenuA, &kMenuB, &kMenuA2, &kMenuC, &kMenuOutro}};

// Song 2, martial: C minor, dotted fanfares over a snare cadence.
const Section kMarchIntro = {
    "Cm | Cm", nullptr, kBrass, false, false, "R-R-R-R-5-5-R-R-", nullptr, 2,
    &kCadence, &kCadenceFill, 0, true};
// The dotted figure is 3 + 1 sixteenths, 36 and 12 ticks, which sound for 33 and 9 after the gap
// is taken off.
const Section kMarchA = {
    "Cm | Cm | Ab | Bb | Cm | Eb | Fm | G",
    "C5/3 C5/1 C5/3 C5/1 G5/8 | F5/3 Eb5/1 D5/3 Eb5/1 C5/8 | Eb5/3 Eb5/1 Ab5/8 G5/4 |"
    "F5/3 F5/1 Bb5/8 D5/4 | G5/3 G5/1 C6/8 Bb5/4 | G5/4 Eb5/4 Bb4/4 Eb5/4 |"
    "Ab5/3 G5/1 F5/3 Eb5/1 D5/4 C5/4 | D5/8 B4/4 G4/4",
    kBrass, false, true, "R-R-R-R-5-5-R-R-", nullptr, 2, &kCadence, &kCadenceFill, 0, true};
const Section kMarchB = {
    "Ab | Bb | Cm | Cm | Ab | Bb | G | G",
    "C5/8 Eb5/8 | D5/8 F5/8 | G5/12 F5/2 Eb5/2 | D5/4 Eb5/4 C5/8 |"
    "C6/8 Ab5/8 | Bb5/8 F5/8 | G5/4 F5/4 Eb5/4 D5/4 | B4/8 D5/8",
    kStrings, true, true, "R---R---R-R-5---", "0213", 2, &kMarch, &kMarchFill, -4, false};
const Section kMarchA2 = {
    kMarchA.chords, kMarchA.melody, kBrass, true, true, "R-RRR-RR5-55R-RR", "0123", 2,
    &kCadence, &kCadenceFill, 6, true};
const Section kMarchB2 = {
    kMarchB.chords, kMarchB.melody, kBrass, true, true, "R---R---R-R-5---", "0213", 2,
    &kMarch, &kMarchFill, 2, true};
// The trio: the march turns to the relative major, as marches do.
const Section kMarchTrio = {
    "Eb | Bb | Eb | Ab | Eb | Bb | Fm Bb | Eb",
    "G5/6 F5/2 Eb5/4 Bb4/4 | D5/6 C5/2 Bb4/8 | Eb5/4 G5/4 Bb5/4 G5/4 | Ab5/8 C5/8 |"
    "G5/6 F5/2 Eb5/4 G5/4 | F5/8 D5/8 | C5/4 F5/4 D5/4 Bb4/4 | Eb5/12 r/4",
    kHorn, false, true, "R---5---R---5---", nullptr, 2, &kMarch, &kMarchFill, -2, false};
const Section kMarchTrio2 = {
    kMarchTrio.chords, kMarchTrio.melody, kBrass, true, true, "R-5-R-5-R-5-R-O-", "0123", 2,
    &kMarch, &kMarchFill, 4, true};
// With no melody the lead and second voice are silent, and the pad keeps all three notes.
const Section kMarchBridge = {
    "Cm | Ab | Fm | G", nullptr, kBrass, false, true, "R-R-R-R-5-5-R-R-", nullptr, 2,
    &kCadence, &kRollUp, 0, false};
const SongPlan kSong2 = {"Torvane: Forward March", 110, kHorn, kStrings, kMallet,
                         {&kMarchIntro, &kMarchA, &kMarchB, &kMarchA2, &kMarchTrio, &kMarchTrio2, &kMarchB2,
                          &kMarchBridge}};

// Song 3, tense: E phrygian, an ostinato under a lonely flute.
const Section kTenseIntro = {
    "Em | F | Em | F", nullptr, kFlute, false, true, "R-R-O-R-R-R-b-R-", nullptr, 2,
    &kTenseHat, &kTenseHat, -8, false};
// The b in the bass gives the phrygian colour: over Em the root is 40 and step 12 plays 41, the F
// just above it.
const Section kTenseA = {
    "Em | F | Em | F | Em | G | F | Em",
    "B4/8 C5/8 | A4/12 C5/4 | B4/8 G4/4 A4/4 | C5/16 | E5/8 D#5/4 E5/4 | G5/8 F#5/4 D5/4 |"
    "F5/12 E5/4 | E5/8 B4/8",
    kFlute, false, true, "R-R-O-R-R-R-b-R-", nullptr, 2, &kTenseHat, &kTenseFill, 0, false};
const Section kTenseB = {
    "Am | Am | C | B7 | Am | C | B7 | B7",
    "A4/4 C5/4 E5/8 | D5/4 C5/4 B4/4 A4/4 | G5/8 E5/8 | F#5/8 D#5/8 |"
    "A5/8 G5/4 E5/4 | G5/4 E5/4 C5/8 | B4/4 D#5/4 F#5/4 A5/4 | B5/16",
    kBrass, true, true, "R-R-O-R-R-R-5-R-", nullptr, 2, &kTenseBeat, &kTenseFill, 2, true};
// One arpeggio note per sixteenth, so the eight digits pass twice a bar. The dots in the bass are
// real gaps, where a hyphen would lengthen the note before.
const Section kTenseC = {
    "Em | C | Am | B | Em | C | Am | B7", nullptr, kFlute, false, true, "R-.RR-.RR-.RR-5-",
    "01231234", 1, &kTenseBeat, &kTenseFill, -2, false};
const Section kTenseA2 = {
    kTenseA.chords, kTenseA.melody, kBrass, true, true, "R-R-O-R-R-R-b-R-", "0123", 2,
    &kTenseBeat, &kTenseFill, 4, true};
const Section kTenseD = {
    "C | D | Em | Em | C | D | B7 | B7",
    "E5/4 G5/4 B5/8 | A5/4 F#5/4 D5/8 | G5/6 F#5/2 E5/8 | B4/16 | C5/4 E5/4 G5/8 |"
    "F#5/4 A5/4 D6/8 | D#5/8 F#5/8 | B5/12 r/4",
    kFlute, false, true, "R-.RR-.RR-.RR-5-", "0123", 2, &kTenseBeat, &kTenseFill, 0, true};
const Section kTenseB2 = {
    kTenseB.chords, kTenseB.melody, kBrass, true, true, "R-R-O-R-R-R-5-R-", "01231234", 1,
    &kTenseBeat, &kTenseFill, 6, true};
// Only bass and toms play here, until the fill brings the snare and hi-hat back in the last bar.
const Section kTenseBreak = {
    "Em | F | Em | B7", nullptr, kFlute, false, false, "R-R-O-R-R-R-b-R-", nullptr, 2,
    &kToms, &kTenseFill, 0, false};
const SongPlan kSong3 = {"Torvane: Behind the Lines", 100, kHorn, kStrings, kMallet,
                         {&kTenseIntro, &kTenseA, &kTenseB, &kTenseC, &kTenseA2, &kTenseD, &kTenseB2,
                          &kTenseBreak}};

// Song 4, driving: A minor, eighth-note bass and a bright lead.
const Section kDriveIntro = {
    "Am | F | G | E", nullptr, kSynthLead, false, false, "R-R-R-R-R-R-O-R-", nullptr, 2,
    &kDrive, &kDriveFill, 0, true};
const Section kDriveA = {
    "Am | F | G | Em | Am | F | G | E",
    "A4/2 A4/2 C5/2 A4/2 E5/4 D5/2 C5/2 | C5/2 C5/2 F5/2 C5/2 A5/4 G5/2 F5/2 |"
    "D5/2 D5/2 G5/2 D5/2 B5/4 A5/2 G5/2 | E5/6 D5/2 B4/4 G4/4 |"
    "A4/2 A4/2 C5/2 A4/2 E5/4 D5/2 C5/2 | C5/2 C5/2 F5/2 C5/2 A5/4 G5/2 F5/2 |"
    "G5/4 F5/2 E5/2 D5/4 B4/4 | E5/4 G#5/4 B5/8",
    kSynthLead, false, true, "R-R-R-R-R-R-O-R-", nullptr, 2, &kRock, &kRockFill, 0, true};
const Section kDriveB = {
    "Dm | Am | Dm | E | F | G | Am | E",
    "F5/6 E5/2 D5/4 A4/4 | C5/6 B4/2 A4/4 E4/4 | D5/4 F5/4 A5/4 F5/4 | G#5/8 E5/8 |"
    "A5/4 G5/4 F5/4 C5/4 | B5/4 A5/4 G5/4 D5/4 | C6/6 B5/2 A5/4 E5/4 | B5/8 G#5/8",
    kBrass, true, true, "R-R-O-R-R-R-5-R-", nullptr, 2, &kRock, &kRockFill, 2, true};
const Section kDriveA2 = {
    kDriveA.chords, kDriveA.melody, kSynthLead, true, true, "R-R-R-R-R-R-O-R-", "0123", 2,
    &kRock, &kRockFill, 4, true};
// The lead patch named here is never sent, as there is no melody; the sixteenth-note arpeggio
// carries the section.
const Section kDriveBridge = {
    "F | G | Am | Am | F | G | E | E", nullptr, kSynthLead, false, true, "R-R-O-R-R-R-O-R-",
    "02130213", 1, &kRock, &kRockFill, 0, true};
const SongPlan kSong4 = {"Torvane: Full Throttle", 140, kHorn, kStrings, kMallet,
                         {&kDriveIntro, &kDriveA, &kDriveB, &kDriveA2, &kDriveBridge}};

// Songs are numbered from 1, so entry 0 stays null. A higher kSongCount needs a plan added here,
// or the new entry is null and ComposeSong would dereference it.
const SongPlan* const kPlans[kSongCount + 1] = {nullptr, &kSong1, &kSong2, &kSong3, &kSong4};

}  // namespace

// A number out of range gives a default song instead of reaching the null entry.
CmfSong ComposeSong(int n) {
  if (n < 1 || n > kSongCount) return CmfSong{};
  return Build(*kPlans[n]);
}

// The range is tested here as well, because kSongEntryBytes is indexed with the same number; a bad
// one gives no bytes at all.
std::vector<uint8_t> MakeSong(int n) {
  if (n < 1 || n > kSongCount) return {};
  return WriteCmf(ComposeSong(n), kSongEntryBytes[n]);
}
