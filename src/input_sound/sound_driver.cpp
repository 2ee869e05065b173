// The wrappers of the sound kit's interrupt 63h functions: each fills the
// parameter words and raises the interrupt through SoundDriverCall.
#include "input_sound/sound_driver.h"

#include "platform/dos/soundservice.h"

namespace {

// Turns each sound action into one service call made of a function number, a bx argument and, for
// songs and samples, a data pointer. Volumes travel as two 4-bit levels in one byte, left in the
// high half, so 12 and 9 give 201; a level above 15 loses its upper bits, and 16 becomes 0.
uint16_t Volume(uint8_t left, uint8_t right) {
  return static_cast<uint16_t>((left & 15) * 16 + (right & 15));
}

}  // namespace

uint16_t SoundDriverCall(uint8_t function, uint8_t al, uint16_t bx,
                         const uint8_t* data) {
  return SoundServiceCall(function, al, bx, data);
}

void StartSoundDriver() {
  SoundServiceStart();
  SoundDriverCall(kSndNamesLengthPrefixed, 0, 0, nullptr);
}

void StopSoundDriver() { SoundServiceStop(); }

// Returns the raw answer; InitSound accepts it as a card only if it is positive when read as
// signed.
uint16_t DetectBlaster() {
  return SoundDriverCall(kSndDetectBlaster, 0, 0, nullptr);
}

void ReleaseBlaster() { SoundDriverCall(kSndReleaseBlaster, 0, 0, nullptr); }

void StopSample() { SoundDriverCall(kSndStopSample, 0, 0, nullptr); }

void StopSong() { SoundDriverCall(kSndStopSong, 0, 0, nullptr); }

void SetSongRepeat() { SoundDriverCall(kSndSongRepeat, 0, 1, nullptr); }

// The pointer is passed on unchecked; PlaySong tests for null first.
uint16_t PlaySongData(const uint8_t* song) {
  return SoundDriverCall(kSndPlaySong, 0, 0, song);
}

void SetEffectsVolume(uint8_t left, uint8_t right) {
  SoundDriverCall(kSndEffectsVolume, 0, Volume(left, right), nullptr);
}

void SetMusicVolume(uint8_t left, uint8_t right) {
  SoundDriverCall(kSndMusicVolume, 0, Volume(left, right), nullptr);
}

uint16_t DetectAdlib() {
  return SoundDriverCall(kSndDetectAdlib, 0, 0, nullptr);
}

uint16_t PlaySample(const uint8_t* sound) {
  return SoundDriverCall(kSndPlaySample, 0, 0, sound);
}

void EnableSampleService() {
  SoundDriverCall(kSndSampleService, 0, 1, nullptr);
}
