// The sound card found at start-up, the twelve effects and the songs.
#include "input_sound/sound.h"

#include "globals.h"
#include "data/data_index.h"
#include "input_sound/sound_driver.h"
#include "platform/dos/dosclock.h"
#include "platform/dos/dosfile.h"
#include "platform/dos/video.h"
#include "memory/allocation.h"

// Detects the sound card, loads the effects into memory and the songs one at a time into a shared
// buffer, and checks the card and the settings before playing. InitSound must come first: it sets
// SoundCard, on which playback depends, and fills EffectData from index 1.
uint8_t* EffectData[13] = {};

namespace {
constexpr uint8_t kReducedEffect = 3;
constexpr uint32_t kSongBufferBytes = 24576;
}  // namespace

void InitSound() {
  StartSoundDriver();
  // The driver answers FFFFh, read as -1, when no card answers.
  if (static_cast<int16_t>(DetectBlaster()) > 0) {
    SoundCard = 2;
    TextWriteLine("Soundblaster compatible card detected!");
  } else if (static_cast<int16_t>(DetectAdlib()) > 0) {
    SoundCard = 1;
    TextWriteLine("Adlib compatible card detected!");
  } else {
    SoundCard = 0;
    TextWriteLine("No sound cards detected!");
  }
  DosFile f;
  FileReset(f, "TRVW.DAT");
  // Entry 0 of EffectSizes is the number of effects. They are read one after another without
  // seeking, so the sizes must follow the file's order.
  for (int n = 1; n <= EffectSizes[0]; ++n) {
    SoundAllocChecked(EffectData[n], EffectSizes[n]);
    FileRead(f, EffectData[n], EffectSizes[n]);
  }
  FileClose(f);
  SetSongRepeat();
  if (SoundCard > 0) EnableSampleService();
}

void StopMusic() {
  StopSong();
  ReleaseBlaster();
}

void LoadSong(uint8_t song) {
  // Fades the old song before stopping it; a MusicVolume of 15 takes 16 steps, down to 0.
  for (int v = MusicVolume; v >= 0; --v) {
    SetMusicVolume(static_cast<uint8_t>(v), static_cast<uint8_t>(v));
    DosDelay(80);
  }
  StopMusic();
  if (song < 1 || song > 4 || SongBuffer == nullptr) return;
  // Songs 1..4 use rows 27..30 of the index.
  const DataIndexRow& entry = DataIndex[26 + song];
  if (entry.length > kSongBufferBytes) return;
  DosFile f;
  FileReset(f, "TRVM.DAT");
  FileSeek(f, entry.offset);
  FileRead(f, SongBuffer, entry.length);
  FileClose(f);
}

void PlaySong() {
  if (SoundCard >= 1 && MusicOn) {
    StopMusic();
    // LoadSong leaves the volume at 0, so it must be restored before the song starts.
    SetMusicVolume(MusicVolume, MusicVolume);
    if (SongBuffer != nullptr) PlaySongData(SongBuffer);
  }
}

void PlayEffect(uint8_t effect) {
  if (SoundCard < 2 || EffectsMode == 0) return;
  StopSample();
  uint8_t played = EffectsMode == 1 ? kReducedEffect : effect;
  if (played < 1 || played > 12 || EffectData[played] == nullptr) return;
  PlaySample(EffectData[played]);
}
