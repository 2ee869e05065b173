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
W bool MachineStart(int, char**, int* c) { *c = 1; return false; }
W const std::vector<std::string>& MachineArgs() { static std::vector<std::string> v; return v; }
W void MachineExit(int code) { throw MachineHalt{code}; }
W void MachineSetCloseHandler(void (*)()) {}
W int MachineRun(void (*body)()) { try { body(); } catch (MachineHalt& h) { return h.code; } return 0; }
W bool MachineHeadless() { return true; }
W const char* MachineHelp() { return ""; }
// ---- platform: video, keyboard, mouse, clock ----
W uint8_t* VideoMemory() { static uint8_t v[64000]; return v; }
W void BiosSetMode(uint8_t) {}
W uint8_t BiosVideoMode() { return 3; }
W void PortOut(uint16_t, uint8_t) {}
W uint8_t PortIn(uint16_t) { return 0; }
W const uint8_t* DacEntries() { static uint8_t d[768]; return d; }
W void TextClear() {}
W void TextSetColour(uint8_t, uint8_t) {}
W void TextWrite(const char*) {}
W void TextWriteLine(const char*) {}
W uint16_t TextCell(int, int) { return 0; }
W bool BiosKeyWaiting() { return false; }
W uint16_t BiosReadKey() { return 0x011B; }
W uint8_t ReadKeyChar() { return 27; }
W bool KeyCharWaiting() { return false; }
W void MouseInt33(MouseRegs& r) { r.ax = 0; }
W uint32_t BiosTickCount() { return 0; }
W DosTime DosGetTime() { return DosTime{12, 0, 0, 0}; }
W DosTime DosTimeFromTicks(uint32_t) { return DosTime{0, 0, 0, 0}; }
W void DosDelay(uint32_t) {}
// ---- platform: memory, files ----
W uint8_t* HeapGet(uint32_t size) { return static_cast<uint8_t*>(std::calloc(size, 1)); }
W void HeapFree(void* p, uint32_t) { std::free(p); }
W uint32_t HeapFreeBytes() { return 600000; }
W uint32_t HeapCapacity() { return 600000; }
W bool MemExtentOf(const void*, const uint8_t**, const uint8_t**) { return false; }
W void MemRegister(const void*, uint32_t) {}
W void FileSetChecking(bool) {}
W int IoResult() { return 0; }
W bool FileReset(DosFile&, const std::string&) { return false; }
W bool FileRewrite(DosFile&, const std::string&) { return false; }
W bool FileRead(DosFile&, void*, uint32_t) { return false; }
W bool FileWrite(DosFile&, const void*, uint32_t) { return false; }
W bool FileSeek(DosFile&, uint32_t) { return false; }
W int64_t FileSizeOf(DosFile&) { return -1; }
W bool FileClose(DosFile&) { return true; }
W void RunTimeError(int code, const std::string&) { throw MachineHalt{code}; }
// ---- platform: sound ----
W void SoundServiceStart() {}
W void SoundServiceStop() {}
W uint16_t SoundServiceCall(uint8_t, uint8_t, uint16_t, const uint8_t*) { return 0; }
W void AudioConfigure(const AudioConfig&) {}
W int AudioDetectedCard() { return 0; }
W void AudioAdvanceTo(uint64_t) {}
W void AudioShutdown() {}
// ---- platform: headless ----
W bool HeadlessStart(const HeadlessOptions&, std::string*) { return true; }
W bool HeadlessCheckScript(const std::string&, std::string*) { return true; }
W uint64_t HeadlessNowMs() { return 0; }
W void HeadlessAdvance(uint32_t) {}
W void HeadlessKey(uint8_t, uint8_t) {}
W void HeadlessMouseMove(int, int) {}
W void HeadlessMouseButton(int, bool) {}
W const std::vector<SoundCallRecord>& SoundServiceLog() { static std::vector<SoundCallRecord> v; return v; }
W void SoundServiceClearLog() {}
W void CaptureScreenRgb(std::vector<uint8_t>* rgb, int* w, int* h) { rgb->clear(); *w = *h = 0; }
W bool WriteScreenPng(const std::string&) { return false; }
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
