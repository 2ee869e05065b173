// The sound service the game's driver wrappers call: it stands in for the
// resident sound kit reached through software interrupt 63h. Songs are
// Creative Music Files played on an emulated OPL2, effects are RIFF WAVE
// 8-bit PCM, one at a time; both are mixed into one output.
#pragma once
#include <cstdint>
#include <vector>

// Installs the service (the "interrupt handler") and resets the FM chip.
void SoundServiceStart();
// Removes it: silences everything, closes the audio output.
void SoundServiceStop();

// The service's function numbers (AH), as the sound kit numbers them.
enum : uint8_t {
  kSndDetectBlaster = 1,
  kSndReleaseBlaster = 4,
  kSndStopSample = 7,
  kSndStopSong = 13,
  kSndSongRepeat = 29,
  kSndPlaySong = 30,
  kSndEffectsVolume = 33,
  kSndMusicVolume = 34,
  kSndDetectAdlib = 35,
  kSndNamesLengthPrefixed = 38,
  kSndPlaySample = 58,
  kSndSampleService = 62,
};

// int 63h: AH = function, AL/BX as given, an address in DX:DI (data).
// Returns AX. The data pointed at must stay valid while it plays.
uint16_t SoundServiceCall(uint8_t function, uint8_t al, uint16_t bx,
                          const uint8_t* data);

// ---- Below the interrupt: the output side (platform and tools only) ----

constexpr uint32_t kSoundRate = 44100;  // frames per second, 16-bit stereo

// The emulated FM chip (--opl=). Each is heard at the same loudness.
enum class OplCore : uint8_t { Nuked, DosBox, Mame };
extern const OplCore kDefaultOplCore;
// Taken at the next SoundServiceStart.
void SoundServiceSetOplCore(OplCore core);
// Its name for --opl= ("nuked", "dosbox", "mame"), and back; false for
// an unknown name.
const char* OplCoreName(OplCore core);
bool OplCoreFromName(const char* name, OplCore* core);

// Renders the next frames of the mix (music and effect, each at its own
// volume) as interleaved left/right samples. Silence before Start.
void SoundServiceRender(int16_t* stereo, uint32_t frames);
// Lets frames of time pass with nobody listening: the song goes on, the
// effect runs out, but nothing is synthesized.
void SoundServiceSkip(uint32_t frames);

// What is sounding now, for tests and previews.
bool SoundServiceSongPlaying();
uint32_t SoundServiceSongPasses();  // times the song reached its end
bool SoundServiceSamplePlaying();

// Every call the sound service received, oldest first.
struct SoundCallRecord {
  uint64_t atMs;
  uint8_t function;
  uint16_t bx;
  const uint8_t* data;
};
const std::vector<SoundCallRecord>& SoundServiceLog();
void SoundServiceClearLog();
