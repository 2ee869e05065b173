// Start-up, the end of the program and the choice of back end.
#include "platform/machine.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/backend/audio_backend.h"
#include "platform/backend/backend.h"
#include "platform/backend/headless.h"
#include "platform/backend/sdl/window.h"
#include "platform/dos/devices.h"
#include "platform/dos/dosfile.h"
#include "platform/dos/soundservice.h"
#include "platform/dos/video.h"
#include "platform/dos/output_file.h"

namespace {

std::vector<std::string> gameArgs;

// The two back ends as the devices reach them.
const BackendOps kHeadlessBackend = {[](PollFor) { HeadlessPoll(); }, HeadlessWait, HeadlessNowMs,
                                     nullptr, nullptr, true};
const BackendOps kWindowBackend = {WindowPoll, WindowWait, WindowNowMs, WindowWarpMouse,
                                   WindowShutdown, false};

const char kHelp[] =
    "Usage: torvane [options] [game arguments]\n"
    "\n"
    "Platform options (the game ignores arguments that begin with --):\n"
    "  -h, --help          show this text and end\n"
    "  --fullscreen        start in full screen (Alt+Enter switches)\n"
    "  --scale=N           starting window: N whole pictures (default 3)\n"
    "  --scaling=MODE      vga (the 4:3 monitor, default), integer (whole\n"
    "                      blocks of the monitor's pixel shape, no blending)\n"
    "                      or square (whole multiples of 320 x 200)\n"
    "  --controller=off    leave game controllers alone (on by default)\n"
    "  --pointer-speed=W   the stick's top speed in screen widths a second\n"
    "                      (0.1 to 10, default 1)\n"
    "  --dead-zone=PCT     the stick's travel that does nothing (0 to 90 %,\n"
    "                      default 15)\n"
    "  --renderer=WAY      gpu (SDL's renderer) or software (the window's own\n"
    "                      surface); by default gpu where OpenGL runs on one\n"
    "  --sound=CARD        none, adlib or blaster: what sound detection finds\n"
    "  --audio-out=FILE    also write what is played to FILE (WAVE)\n"
    "  --opl=CORE          the FM chip's emulation: dosbox (default), nuked\n"
    "                      (the most exact, four times the CPU) or mame\n"
    "  --heap=BYTES        conventional memory for the game (default 614400)\n"
    "  --headless          no window and no audio device; a virtual clock\n"
    "                      that moves only as the game polls or waits\n"
    "  --script=FILE       headless input, one command a line (implies\n"
    "                      --headless); the program ends with the script:\n"
    "                        wait MS        let MS milliseconds pass\n"
    "                        move X Y       mouse to screen pixel (X, Y)\n"
    "                        press B / release B / click B\n"
    "                                       B is left, right or middle\n"
    "                        key K          a character, Esc, Enter, Backspace,\n"
    "                                       Space, Tab, Up, Down, Left, Right,\n"
    "                                       F1..F10, Alt-X (any Alt-letter)\n"
    "                        type TEXT      the characters one after another\n"
    "                        shot FILE.png  the screen as a PNG picture\n"
    "                        # comment\n"
    "  --time-limit=MS     headless: end after MS ms of virtual time\n"
    "                      (default: 10 minutes after the script's end)\n"
    "\n"
    "Game arguments: /N warps to mission N; M prints a memory report at exit.\n";

// The first Ctrl-C asks the game to end the way closing the window does;
// a second one, for a program that no longer polls, ends it at once.
void OnSignal(int signal) {
  if (BackendInterrupted()) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }
  BackendInterrupt();
}

bool StartsWith(const std::string& s, const char* prefix, std::string* rest) {
  const std::string p(prefix);
  if (s.compare(0, p.size(), p) != 0) return false;
  *rest = s.substr(p.size());
  return true;
}

// A plain decimal such as 1.5, within [low, high].
bool ParseDecimal(const std::string& s, double low, double high, double* v) {
  if (s.empty() || s.size() > 12 || s.front() == '.' || s.back() == '.') return false;
  int points = 0;
  for (char c : s) {
    if (c == '.') ++points;
    else if (c < '0' || c > '9') return false;
  }
  if (points > 1) return false;
  *v = std::stod(s);
  return *v >= low && *v <= high;
}

bool ParseUnsigned(const std::string& s, uint64_t max, uint64_t* v) {
  if (s.empty() || s.size() > 12) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  *v = std::stoull(s);
  return *v <= max;
}

// The tick count of the wall clock's time of day, as the BIOS keeps it.
uint32_t TicksOfLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const uint64_t seconds = local.tm_hour * 3600ull + local.tm_min * 60ull + local.tm_sec;
  return static_cast<uint32_t>(seconds * 1193182ull / 65536ull) % kTicksPerDay;
}

void ReportUncaught(const char* what) {
  BiosSetMode(3);
  SoundServiceStop();
  TextSetColour(7, 0);
  std::string line = "Runtime error 255 (internal error: ";
  line += what;
  line += ")";
  TextWriteLine(line.c_str());
}

// Every device fresh, the close handler back to its default, headless.
void MachineResetDevices(uint32_t heapBytes) {
  FilesAbandonPending();
  VideoReset();
  KeyboardReset();
  MouseDriverReset();
  HeapReset(heapBytes);
  FileSetChecking(true);
  IoResult();
  BackendResetClose();
  BackendSetExit(MachineExit);
  BackendInstall(&kHeadlessBackend);
}

}  // namespace

const char* MachineHelp() { return kHelp; }

const std::vector<std::string>& MachineArgs() { return gameArgs; }

bool MachineHeadless() { return HeadlessActive(); }

bool MachineStart(int argc, char** argv, int* exitCode) {
  *exitCode = 0;
  gameArgs.clear();
  bool headless = false, fullscreen = false;
  std::string scriptFile, audioOut, value;
  int forcedCard = -1, scale = 3;
  OplCore opl = kDefaultOplCore;
  WindowRenderer renderer = WindowRenderer::Auto;
  ScalingMode scaling = ScalingMode::Vga;
  PadSettings pad;
  uint64_t heap = 0, timeLimit = 0;
  auto bad = [&](const std::string& why) {
    std::fprintf(stderr, "torvane: %s\n(torvane --help lists the options)\n", why.c_str());
    *exitCode = 2;
    return false;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // No game argument begins with "-", so "-h" cannot be one.
    if (a.compare(0, 2, "--") != 0 && a != "-h") {
      gameArgs.push_back(a);
      continue;
    }
    uint64_t n = 0;
    if (a == "--help" || a == "-h") {
      std::fputs(kHelp, stdout);
      return false;
    } else if (a == "--headless") {
      headless = true;
    } else if (a == "--fullscreen") {
      fullscreen = true;
    } else if (StartsWith(a, "--script=", &value) && !value.empty()) {
      scriptFile = value;
      headless = true;
    } else if (StartsWith(a, "--audio-out=", &value) && !value.empty()) {
      audioOut = value;
    } else if (StartsWith(a, "--sound=", &value)) {
      if (value == "none") forcedCard = 0;
      else if (value == "adlib") forcedCard = 1;
      else if (value == "blaster") forcedCard = 2;
      else return bad("--sound= takes none, adlib or blaster");
    } else if (StartsWith(a, "--renderer=", &value)) {
      if (value == "gpu") renderer = WindowRenderer::Gpu;
      else if (value == "software") renderer = WindowRenderer::Software;
      else return bad("--renderer= takes gpu or software");
    } else if (StartsWith(a, "--scaling=", &value)) {
      if (!ScalingModeFromName(value.c_str(), &scaling)) return bad("--scaling= takes vga, integer or square");
    } else if (StartsWith(a, "--controller=", &value)) {
      if (value == "off") pad.enabled = false;
      else if (value == "on") pad.enabled = true;
      else return bad("--controller= takes on or off");
    } else if (StartsWith(a, "--pointer-speed=", &value)) {
      if (!ParseDecimal(value, kLeastPointerSpeed, kMostPointerSpeed, &pad.pointerSpeed))
        return bad("--pointer-speed= takes 0.1 to 10 screen widths a second");
    } else if (StartsWith(a, "--dead-zone=", &value)) {
      double percent = 0;
      if (!ParseDecimal(value, 0, kMostDeadZone * 100, &percent)) return bad("--dead-zone= takes 0 to 90 (%)");
      pad.deadZone = percent / 100;
    } else if (StartsWith(a, "--opl=", &value)) {
      if (!OplCoreFromName(value.c_str(), &opl)) return bad("--opl= takes dosbox, nuked or mame");
    } else if (StartsWith(a, "--heap=", &value)) {
      if (!ParseUnsigned(value, 16u << 20, &n) || n < 1024) return bad("--heap= takes 1024 to 16777216 bytes");
      heap = n;
    } else if (StartsWith(a, "--scale=", &value)) {
      if (!ParseUnsigned(value, 8, &n) || n < 1) return bad("--scale= takes 1 to 8");
      scale = static_cast<int>(n);
    } else if (StartsWith(a, "--time-limit=", &value)) {
      if (!ParseUnsigned(value, 1ull << 40, &n) || n < 1) return bad("--time-limit= takes milliseconds");
      timeLimit = n;
    } else {
      return bad("unknown option " + Quoted(a));
    }
  }

  std::string script;
  if (!scriptFile.empty()) {
    std::string why;
    if (!HeadlessReadScript(scriptFile, &script, &why)) return bad(why);
    if (!HeadlessCheckScript(script, &why)) return bad("script " + Quoted(scriptFile) + " " + why);
  }
  // A file that cannot be written is found out now, like an unreadable
  // script, and not after the game has started without it. The probe
  // leaves the target untouched: nothing replaces it before the sound
  // has begun to arrive.
  if (!audioOut.empty()) {
    OutputFile probe;
    std::string why;
    if (!OutputOpen(probe, audioOut, &why))
      return bad("cannot write the audio file " + Quoted(audioOut) + ": " + why);
    OutputDiscard(probe);
  }

  MachineResetDevices(static_cast<uint32_t>(heap));
  SoundServiceSetOplCore(opl);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  AudioConfig audio;
  audio.forcedCard = forcedCard;
  audio.outFile = audioOut;
  audio.headless = headless;
  if (headless) {
    HeadlessBegin(script, !scriptFile.empty(), nullptr);
    if (timeLimit) HeadlessSetTimeLimit(timeLimit);
  } else {
    WindowOptions window;
    window.fullscreen = fullscreen;
    window.scale = scale;
    window.renderer = renderer;
    window.scaling = scaling;
    window.pad = pad;
    std::string why;
    if (!WindowStart(window, &why)) {
      std::fprintf(stderr, "torvane: no window (%s); try --headless\n", why.c_str());
      *exitCode = 1;
      return false;
    }
    HeadlessStop();
    BackendInstall(&kWindowBackend);
    ClockReset(TicksOfLocalTime());
  }
  AudioConfigure(audio);
  return true;
}

void MachineNote(const std::string& text) {
  std::fprintf(stderr, "torvane: %s\n", text.c_str());
}

bool HeadlessStart(const HeadlessOptions& options, std::string* error) {
  std::string why;
  if (!HeadlessCheckScript(options.script, &why)) {
    if (error) *error = "script " + why;
    return false;
  }
  MachineResetDevices(options.heapBytes);
  HeadlessSetTicker(nullptr);
  HeadlessBegin(options.script, !options.script.empty(), nullptr);
  AudioShutdown();
  AudioConfig audio;
  audio.forcedCard = options.soundCard;
  audio.outFile = options.audioOut;
  audio.headless = true;
  AudioConfigure(audio);
  SoundServiceClearLog();
  return true;
}

void MachineSetCloseHandler(void (*handler)()) { BackendSetCloseHandler(handler); }

void MachineExit(int code) {
  FilesAbandonPending();
  TextRestoreTerminal();
  std::fflush(stdout);
  AudioShutdown();
  // A message left on the text screen stays readable in the window until
  // the player has seen it, as it would on the DOS screen after the exit.
  BackendShutdown(!MachineCloseRequested() && BiosVideoMode() == 3 && TextScreenHasContent());
  // Whatever still polls finds the virtual clock, as before the start.
  BackendInstall(&kHeadlessBackend);
  // A recording that broke off is no success, though the game played on.
  if (code == 0 && AudioRecordingFailed()) code = 1;
  throw MachineHalt{code};
}

int MachineRun(void (*body)()) {
  int code = 0;
  try {
    try {
      body();
      MachineExit(0);
    } catch (const MachineHalt&) {
      throw;
    } catch (const std::exception& e) {
      ReportUncaught(e.what());
      MachineExit(255);
    } catch (...) {
      ReportUncaught("unknown");
      MachineExit(255);
    }
  } catch (const MachineHalt& halt) {
    code = halt.code;
  }
  return code;
}
