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
// ---- platform: headless ----
// ---- graphics ----
// ---- input and sound ----
// ---- services ----
// ---- program, screens, missions ----
