// Weak stand-ins for routines whose modules are still being written, so
// that the tree links while they arrive. A real definition anywhere wins.
// Each module's author deletes its lines here once the module has landed.
#include <cstdlib>
#include <string>

#include "platform/machine.h"
#include "platform/video.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/dosclock.h"
#include "platform/memory.h"
#include "platform/dosfile.h"
#include "platform/soundservice.h"
#include "platform/audio_backend.h"
#include "platform/headless.h"
#include "graphics/display.h"
#include "graphics/images.h"
#include "graphics/sprites.h"
#include "input_sound/input.h"
#include "input_sound/sound_driver.h"
#include "input_sound/sound.h"
#include "services/memory.h"
#include "services/pause.h"
#include "services/tally.h"
#include "services/halloffame.h"
#include "shell/settings.h"
#include "missions/missions.h"
#include "frontend/screens.h"

#define W __attribute__((weak))

// ---- platform: machine ----
// ---- platform: video, keyboard, mouse, clock ----
// ---- platform: memory, files ----
// ---- platform: sound ----
W void SoundServiceStart() {}
W void SoundServiceStop() {}
W uint16_t SoundServiceCall(uint8_t, uint8_t, uint16_t, const uint8_t*) { return 0; }
W void AudioConfigure(const AudioConfig&) {}
W int AudioDetectedCard() { return 0; }
W void AudioAdvanceTo(uint64_t) {}
W void AudioShutdown() {}
// ---- platform: headless ----
W const std::vector<SoundCallRecord>& SoundServiceLog() { static std::vector<SoundCallRecord> v; return v; }
W void SoundServiceClearLog() {}
// ---- graphics ----
// ---- input and sound ----
W uint16_t SoundDriverCall(uint8_t, uint8_t, uint16_t, const uint8_t*) { return 0; }
W void StartSoundDriver() {}
W void StopSoundDriver() {}
W uint16_t DetectBlaster() { return 0xFFFF; }
W void ReleaseBlaster() {}
W void StopSample() {}
W void StopSong() {}
W void SetSongRepeat() {}
W uint16_t PlaySongData(const uint8_t*) { return 0; }
W void SetEffectsVolume(uint8_t, uint8_t) {}
W void SetMusicVolume(uint8_t, uint8_t) {}
W uint16_t DetectAdlib() { return 0; }
W uint16_t PlaySample(const uint8_t*) { return 0; }
W void EnableSampleService() {}
// ---- services ----
// ---- program, screens, missions ----
