// torvane.cfg: the machine's own settings that a player keeps from run to
// run (full screen, the window's size, the renderer, the FM core, how the
// picture is scaled, the controller's stick), one
// "key = value" a line, "#" comments. The game's settings stay in TRV.SAV.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/sdl/window.h"
#include "platform/dos/soundservice.h"

struct PlatformSettings {
  bool fullscreen = false;
  int windowWidth = 960;
  int windowHeight = 720;
  WindowRenderer renderer = WindowRenderer::Auto;
  OplCore opl = kDefaultOplCore;
  bool record = true;  // each window run kept in the state folder
  ScalingMode scaling = ScalingMode::Vga;
  PadSettings pad;  // the stick's speed and dead zone (pads on: an option only)
};

// What a file's text gave: the settings (defaults where a line was bad or
// missing), one complaint per bad line ("line N: ..."), and whether the text
// is damaged (not a settings file at all: binary bytes, a line that is not
// "key = value"), in which case it is never written over.
struct ConfigText {
  PlatformSettings settings;
  std::vector<std::string> complaints;
  bool damaged = false;
};
ConfigText ConfigParse(const std::string& text);

// The text with each key set to its value: an active line of the key gets
// the new value in place (its trailing comment kept); a key without one
// gets a line after its commented-out default, or at the end. Everything
// else (comments, unknown keys, their order) stays as it was.
using ConfigChanges = std::vector<std::pair<std::string, std::string>>;
std::string ConfigUpdateText(const std::string& text, const ConfigChanges& changes);

// The file a first start writes: every key commented out at its default.
std::string ConfigDefaultText();

// The values as a file holds them.
std::string ConfigValueOfFullscreen(bool on);
std::string ConfigValueOfWindow(int width, int height);

// The file on disk. Load: Missing (nothing there), Read (text in *text),
// Unusable (unreadable, not a regular file, too large; *why says so).
enum class ConfigFileState { Missing, Read, Unusable };
ConfigFileState ConfigReadFile(const std::string& path, std::string* text, std::string* why);
// Replaces the file atomically (a link's target, in its own folder), or
// makes it and its folder; false with *why, the old file untouched.
bool ConfigWriteFile(const std::string& path, const std::string& text, std::string* why);

// A run's settings from the file at path: made with every key commented out
// when missing; one line for the terminal per problem in *complaints.
PlatformSettings ConfigLoad(const std::string& path, std::vector<std::string>* complaints);
// The changes written into the file at path, keeping the rest of it; a
// missing file is made first, a damaged or unusable one never touched.
// False with a line for the terminal in *complaint.
bool ConfigSave(const std::string& path, const ConfigChanges& changes, std::string* complaint);
