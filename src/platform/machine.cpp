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

#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/backend/audio_backend.h"
#include "platform/backend/backend.h"
#include "platform/backend/headless.h"
#include "platform/backend/sdl/window.h"
#include "platform/dos/devices.h"
#include "platform/dos/dosfile.h"
#include "platform/dos/soundservice.h"
#include "platform/dos/video.h"
#include "platform/dos/output_file.h"
#include "platform/config.h"
#include "platform/folders.h"
#include "platform/recording.h"

namespace {

// Turns the command line, the settings file and an optional recording into a running machine, and
// later takes it down again. MachineStart parses and checks the options, resets the devices to the
// headless back end, mounts the folders, then starts the window if one is wanted and sets up
// recording and sound last. MachineRun calls the game's body, and each way out of it leads through
// MachineExit, which closes everything in a fixed order and throws MachineHalt to carry the exit
// code back. The variables here last between start and exit, so a new start has to clear them.
std::vector<std::string> gameArgs;

// The two back ends as the devices reach them.
const BackendOps kHeadlessBackend = {[](PollFor) { HeadlessPoll(); }, HeadlessWait, HeadlessNowMs,
                                     nullptr, nullptr, true, nullptr};
// The entries are positional, so they must keep the order of BackendOps. The headless table wraps
// HeadlessPoll in a lambda because that function takes no PollFor.
const BackendOps kWindowBackend = {WindowPoll, WindowWait, WindowNowMs, WindowWarpMouse,
                                   WindowShutdown, false, WindowPump};

const char kHelp[] =
    "Usage: torvane [options] [game arguments]\n"
    "\n"
    "Platform options (the game ignores arguments that begin with --):\n"
    "  -h, --help          show this text and end\n"
    "  --version           print the version and end\n"
    "  --data=DIR          the data set's folder (see Files below)\n"
    "  --files=DIR         the player's folder (see Files below)\n"
    "  --fullscreen        start in full screen (Alt+Enter switches)\n"
    "  --scale=N           the window at N whole pictures for this run\n"
    "                      (default: the size the window last had, or 3)\n"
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
    "  --record=FILE       write what the game was given (clock, mouse, keys)\n"
    "                      to FILE, with TRV.SAV and TRV.SCR as they were\n"
    "  --replay=FILE       play a recording again: headless at full speed (a\n"
    "                      --script may only wait and take shots), in the\n"
    "                      window at its own pace (a key ends it); the\n"
    "                      player's own files are neither read nor written\n"
    "  --replay-out=DIR    leave the replay's TRV.SAV, TRV.SCR, SCREEN.VGA in DIR\n"
    "  --no-record         do not keep this window run in\n"
    "                      ~/.local/state/torvane (the newest 10 are kept;\n"
    "                      record = no in torvane.cfg turns it off for good)\n"
    "  --frame-log=FILE    a line for every clock tick with a hash of the screen\n"
    "\n"
    "Game arguments: /N warps to mission N; M prints a memory report at exit.\n"
    "\n"
    "--fullscreen, --scale, --renderer and --opl hold for one run; their lasting\n"
    "choices, and the window's size and full screen as the window last had\n"
    "them, are kept in the settings file below.\n";

// Where the player's things are, for --help.
std::string FilesHelp() {
  // The list comes from FoldersDataCandidates, the function FoldersChoose searches with, so the
  // help text cannot drift from the real order.
  std::string text = "\nFiles:\n  data set (read only), the first folder that holds TRV.DAT of:\n";
  for (const std::string& place : FoldersDataCandidates("")) {
    text += "    " + (place == "." ? std::string("the current directory") : place) + "\n";
  }
  text += "  player's files (TRV.SAV, TRV.SCR, SCREEN.VGA, screenshots/):\n    " +
          FoldersDefaultPlayerDir() +
          "\n    (the current directory instead when it already holds TRV.SAV or TRV.SCR)\n"
          "  settings: " + FoldersConfigFile() + "\n"
          "  recordings of the last games in the window: " + RecordingStateFolderPath() + "\n";
  return text;
}

// The settings file as this run found it, for the write-back at the end.
bool keepWindowPlacement = false;
// The window's state as read just after it opened. The end of the run compares against these
// values, not against the settings file, so a run started with --fullscreen and left that way does
// not make full screen lasting.
bool startFullscreen = false;
int startWidth = 0, startHeight = 0;

void Complain(const std::string& line) { std::fprintf(stderr, "torvane: %s\n", line.c_str()); }

// At the end of a run in the window: what the player changed there (Alt+
// Enter, the window's size) goes into the file, the rest of it untouched.
void SavePlatformSettings() {
  if (!keepWindowPlacement) return;
  // Cleared before the work, so a second call in the same run writes nothing.
  keepWindowPlacement = false;
  bool fullscreen = false;
  int width = 0, height = 0;
  WindowPlacement(&fullscreen, &width, &height);
  ConfigChanges changes;
  // Only a difference from the start is stored. With no change the list stays empty and the file
  // is not written at all.
  if (fullscreen != startFullscreen) changes.push_back({"fullscreen", ConfigValueOfFullscreen(fullscreen)});
  if (width != startWidth || height != startHeight) {
    changes.push_back({"window", ConfigValueOfWindow(width, height)});
  }
  std::string complaint;
  if (!changes.empty() && !ConfigSave(FoldersConfigFile(), changes, &complaint)) Complain(complaint);
}

// The first Ctrl-C asks the game to end the way closing the window does;
// a second one, for a program that no longer polls, ends it at once.
void OnSignal(int signal) {
  if (BackendInterrupted()) {
    // The default action has to be back in place before the raise, or the signal would only lead
    // to this handler again.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }
  BackendInterrupt();
}

// *rest is written only on a match, and it may be empty: "--sound=" matches and leaves "". Callers
// that need a value test for that themselves.
bool StartsWith(const std::string& s, const char* prefix, std::string* rest) {
  const std::string p(prefix);
  if (s.compare(0, p.size(), p) != 0) return false;
  *rest = s.substr(p.size());
  return true;
}

bool ParseUnsigned(const std::string& s, uint64_t max, uint64_t* v) {
  // At most 12 digits, leading zeros included, keeps the number below 10^12, so stoull can neither
  // overflow nor throw. The digit check below also shuts out signs and spaces, which stoull would
  // accept.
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
  // The ull factors keep the product below in 64 bits. Noon is 43200 seconds, and 43200 * 1193182
  // / 65536 gives 786521 ticks. The remainder matters only in a leap second: 23:59:60 is 86400
  // seconds or 1573042 ticks, which wraps to 2.
  const uint64_t seconds = local.tm_hour * 3600ull + local.tm_min * 60ull + local.tm_sec;
  return static_cast<uint32_t>(seconds * 1193182ull / 65536ull) % kTicksPerDay;
}

void ReportUncaught(const char* what) {
  // Text mode comes first, because the message is written to the text screen. MachineExit later
  // finds mode 3 with content there and can hold the window open for reading.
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
  // Rewrites still open from an earlier run in this process are dropped before anything else is
  // reset.
  FilesAbandonPending();
  VideoReset();
  KeyboardReset();
  MouseDriverReset();
  HeapReset(heapBytes);
  FileSetChecking(true);
  IoResult();
  BackendResetClose();
  BackendSetExit(MachineExit);
  // Each start begins headless, even one that will open a window. MachineStart swaps in the
  // window's table only after WindowStart has succeeded.
  BackendInstall(&kHeadlessBackend);
  // This undoes any earlier mount, so FoldersChoose must run after the reset and not before it.
  FoldersReset();
  keepWindowPlacement = false;
}

}  // namespace

const char* MachineHelp() {
  // Static, so that the returned pointer outlives the call. The next call rebuilds the text, and a
  // pointer kept from before may then dangle.
  static std::string text;
  text = std::string(kHelp) + FilesHelp();
  return text.c_str();
}

const std::vector<std::string>& MachineArgs() { return gameArgs; }

bool MachineHeadless() { return HeadlessActive(); }

// The order is cheap checks first: options and script are judged before any device is touched,
// output files are probed before the window opens, and the recording starts last. On false the
// caller ends with *exitCode, which is 0 after --help and --version, 2 for a bad option and 1 or 2
// for later failures.
bool MachineStart(int argc, char** argv, int* exitCode) {
  *exitCode = 0;
  gameArgs.clear();
  RecordingReset();
  bool headless = false, fullscreen = false, fullscreenGiven = false, noRecord = false;
  std::string scriptFile, audioOut, value, dataOption, filesOption, recordFile, replayFile, replayOut, frameLog;
  int forcedCard = -1, scale = 0;
  OplCore opl = kDefaultOplCore;
  bool oplGiven = false, rendererGiven = false;
  WindowRenderer renderer = WindowRenderer::Auto;
  ScalingMode scaling = ScalingMode::Vga;
  PadSettings pad;
  bool scalingGiven = false, controllerGiven = false, speedGiven = false, deadZoneGiven = false;
  uint64_t heap = 0, timeLimit = 0;
  // Started from the desktop's menu there is no terminal to read an error
  // on; a test's headless run never has a box to click away.
  bool quiet = false;
  // A look ahead over all arguments, since the main loop may fail on the first one before it
  // reaches a later --headless. The box must already be ruled out by then.
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    quiet = quiet || a == "--headless" || a.compare(0, 9, "--script=") == 0;
  }
  const bool showBox = !quiet && !isatty(2);
  // For failures that are not about how an option was written: the caller picks the code. The
  // other lambda, bad, always gives 2 and points to --help. Both return false so that they can
  // stand in a return statement.
  auto fail = [&](const std::string& why, int code) {
    std::fprintf(stderr, "torvane: %s\n", why.c_str());
    if (showBox) WindowShowError(why);
    *exitCode = code;
    return false;
  };
  auto bad = [&](const std::string& why) {
    std::fprintf(stderr, "torvane: %s\n(torvane --help lists the options)\n", why.c_str());
    if (showBox) WindowShowError(why + "\n\n(torvane --help lists the options)");
    *exitCode = 2;
    return false;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // No game argument begins with "-", so "-h" cannot be one.
    if (a.compare(0, 2, "--") != 0 && a != "-h") {
      // Anything else goes to the game in its original order, so "/5 --headless M" leaves "/5" and
      // "M".
      gameArgs.push_back(a);
      continue;
    }
    uint64_t n = 0;
    if (a == "--help" || a == "-h") {
      std::fputs(MachineHelp(), stdout);
      return false;
    } else if (a == "--version") {
      std::printf("torvane %s\n", TORVANE_VERSION);
      return false;
    } else if (a == "--headless") {
      headless = true;
    } else if (a == "--fullscreen") {
      fullscreen = fullscreenGiven = true;
    } else if (StartsWith(a, "--data=", &value) && !value.empty()) {
      // An empty value fails the condition and falls through to the last branch, so "--data=" is
      // reported as an unknown option.
      dataOption = value;
    } else if (StartsWith(a, "--files=", &value) && !value.empty()) {
      filesOption = value;
    } else if (StartsWith(a, "--script=", &value) && !value.empty()) {
      scriptFile = value;
      headless = true;
    } else if (StartsWith(a, "--audio-out=", &value) && !value.empty()) {
      audioOut = value;
    } else if (StartsWith(a, "--record=", &value) && !value.empty()) {
      recordFile = value;
    } else if (StartsWith(a, "--replay=", &value) && !value.empty()) {
      replayFile = value;
    } else if (StartsWith(a, "--replay-out=", &value) && !value.empty()) {
      replayOut = value;
    } else if (StartsWith(a, "--frame-log=", &value) && !value.empty()) {
      frameLog = value;
    } else if (a == "--no-record") {
      noRecord = true;
    } else if (StartsWith(a, "--sound=", &value)) {
      // The numbers match what AudioConfig::forcedCard receives. It starts at -1, meaning no card
      // was named, so 0 can stand for an explicit "none".
      if (value == "none") forcedCard = 0;
      else if (value == "adlib") forcedCard = 1;
      else if (value == "blaster") forcedCard = 2;
      else return bad("--sound= takes none, adlib or blaster");
    } else if (StartsWith(a, "--renderer=", &value)) {
      rendererGiven = true;
      if (value == "gpu") renderer = WindowRenderer::Gpu;
      else if (value == "software") renderer = WindowRenderer::Software;
      else return bad("--renderer= takes gpu or software");
    } else if (StartsWith(a, "--scaling=", &value)) {
      if (!ScalingModeFromName(value.c_str(), &scaling)) return bad("--scaling= takes vga, integer or square");
      scalingGiven = true;
    } else if (StartsWith(a, "--controller=", &value)) {
      controllerGiven = true;
      if (value == "off") pad.enabled = false;
      else if (value == "on") pad.enabled = true;
      else return bad("--controller= takes on or off");
    } else if (StartsWith(a, "--pointer-speed=", &value)) {
      if (!PointerSpeedFromText(value, &pad.pointerSpeed))
        return bad("--pointer-speed= takes 0.1 to 10 screen widths a second");
      speedGiven = true;
    } else if (StartsWith(a, "--dead-zone=", &value)) {
      if (!DeadZoneFromText(value, &pad.deadZone)) return bad("--dead-zone= takes 0 to 90 (%)");
      deadZoneGiven = true;
    } else if (StartsWith(a, "--opl=", &value)) {
      if (!OplCoreFromName(value.c_str(), &opl)) return bad("--opl= takes dosbox, nuked or mame");
      oplGiven = true;
    } else if (StartsWith(a, "--heap=", &value)) {
      // The upper limit is 16 << 20 = 16777216. As 0 is refused here, heap == 0 can mean that the
      // option was not given; scale and timeLimit work the same way.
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
    // The script is read and checked in full now, so a mistake in its last line ends the program
    // before any device starts.
    if (!HeadlessReadScript(scriptFile, &script, &why)) return bad(why);
    if (!HeadlessCheckScript(script, &why)) return bad("script " + Quoted(scriptFile) + " " + why);
  }
  if (!replayFile.empty()) {
    if (!recordFile.empty()) return bad("--record= and --replay= do not go together");
    // These values are part of the recording. Refusing them here means that the header can
    // overwrite all three further down without discarding a player's choice.
    if (!gameArgs.empty() || heap || forcedCard >= 0)
      return bad("a replay takes the game's arguments, --heap= and --sound= from its recording");
    if (!scriptFile.empty() && !HeadlessScriptOnlyWatches(script))
      return bad("a replay's script may only wait and take shots");
  } else if (!replayOut.empty()) {
    return bad("--replay-out= goes with --replay=");
  }
#ifdef __EMSCRIPTEN__
  // The browser's file system starts with every permission masked, which
  // would leave the player's files unreadable to the game itself.
  umask(022);
#endif
  // The cast loses nothing, as the parser allows at most 16777216. The heap is 0 here when --heap=
  // is absent.
  MachineResetDevices(static_cast<uint32_t>(heap));
  std::string why, notice;
  if (!FoldersChoose({dataOption, filesOption}, &why, &notice)) return fail(why, 1);
  if (!notice.empty()) Complain(notice);
  // The recording is checked against the data set the folders found.
  if (!replayFile.empty()) {
    if (!ReplayLoad(replayFile, &why)) {
      RecordingReset();
      return fail("cannot replay " + Quoted(replayFile) + ": " + why, 2);
    }
    const RecordingHeader& header = ReplayHeader();
    gameArgs = header.args;
    heap = header.heapBytes;
    forcedCard = header.soundCard;
    // The heap was already reset above with 0, because the recording had not been read yet. It is
    // set again to the size the recorded run had.
    HeapReset(static_cast<uint32_t>(heap));
    if (!replayOut.empty() && !ReplaySetOut(replayOut, &why)) {
      RecordingReset();
      return bad("--replay-out=: " + why);
    }
  }
  if (!recordFile.empty()) {
    // Opened and discarded at once, only to learn whether the target can be written. RecordingOpen
    // does the real opening later, when a window may already be on the screen.
    OutputFile probe;
    if (!OutputOpen(probe, recordFile, &why))
      return bad("cannot write the recording " + Quoted(recordFile) + ": " + why);
    OutputDiscard(probe);
  }
  if (!frameLog.empty() && !RecordingSetFrameLog(frameLog, &why)) {
    RecordingReset();
    return bad("cannot write the frame log " + Quoted(frameLog) + ": " + why);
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
  // The file holds what a player chose for good; this run's options win.
  std::vector<std::string> complaints;
  // A faulty settings file does not stop the start: its complaints are printed and the run goes on
  // with what ConfigLoad returned.
  const PlatformSettings lasting = ConfigLoad(FoldersConfigFile(), &complaints);
  for (const std::string& complaint : complaints) Complain(complaint);
  // The Given flags are needed because a value alone cannot show whether it was asked for:
  // "--opl=dosbox" names the default, yet it must still win over another core in the file.
  if (!oplGiven) opl = lasting.opl;
  if (!rendererGiven) renderer = lasting.renderer;
  if (!fullscreenGiven) fullscreen = lasting.fullscreen;
  // The file can only switch the automatic recording off. An explicit --record= is handled in a
  // branch of its own and is not affected.
  if (!lasting.record) noRecord = true;
  if (!scalingGiven) scaling = lasting.scaling;
  if (!controllerGiven) pad.enabled = lasting.pad.enabled;
  if (!speedGiven) pad.pointerSpeed = lasting.pad.pointerSpeed;
  if (!deadZoneGiven) pad.deadZone = lasting.pad.deadZone;
  SoundServiceSetOplCore(opl);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  AudioConfig audio;
  audio.forcedCard = forcedCard;
  audio.outFile = audioOut;
  audio.headless = headless;
  const BackendOps* backend = &kHeadlessBackend;
  if (headless) {
    // A replay ends with its recording, not with its script.
    HeadlessBegin(script, !scriptFile.empty() && replayFile.empty(), nullptr);
    // An explicit limit holds for replays too. Without one, a replay gets the largest 64-bit
    // value, so that a long recording is not cut off by the usual headless limit.
    if (timeLimit) HeadlessSetTimeLimit(timeLimit);
    else if (!replayFile.empty()) HeadlessSetTimeLimit(~0ull);
  } else {
    WindowOptions window;
    window.fullscreen = fullscreen;
    window.scale = scale;
    // --scale= wins over the remembered size. With "--scale=2" the width and height are left at
    // the defaults of WindowOptions.
    if (scale == 0) {
      window.width = lasting.windowWidth;
      window.height = lasting.windowHeight;
    }
    window.renderer = renderer;
    window.scaling = scaling;
    window.pad = pad;
    // Until this succeeds the headless back end stays installed, so a failure has no window to
    // take down.
    if (!WindowStart(window, &why)) {
      RecordingReset();
      return fail("no window (" + why + "); try --headless", 1);
    }
    keepWindowPlacement = true;
    // The starting placement is asked from the window itself, because the size it really got need
    // not be the one requested.
    WindowPlacement(&startFullscreen, &startWidth, &startHeight);
    HeadlessStop();
    BackendInstall(&kWindowBackend);
    backend = &kWindowBackend;
    // In the window the game's clock starts at the local time of day. The headless branch does not
    // do this, which keeps its runs independent of when they are started.
    ClockReset(TicksOfLocalTime());
  }
  if (!replayFile.empty()) {
    std::string why;
    // The private files have to be in place before the game's body runs, as it could otherwise
    // reach the player's own. From here on a failure must also shut the back end down, since the
    // window may be open.
    if (!ReplayMakePrivateFiles(&why)) {
      std::fprintf(stderr, "torvane: cannot replay %s: %s\n", Quoted(replayFile).c_str(), why.c_str());
      BackendShutdown(false);
      RecordingReset();
      *exitCode = 1;
      return false;
    }
  } else if (!recordFile.empty()) {
    std::string why;
    // Failure to open a recording the player asked for ends the program, while the automatic one
    // below only leaves a note and lets the game go on.
    if (!RecordingOpen(recordFile, false, &why)) {
      std::fprintf(stderr, "torvane: cannot write the recording %s: %s\n", Quoted(recordFile).c_str(),
                   why.c_str());
      BackendShutdown(false);
      RecordingReset();
      *exitCode = 2;
      return false;
    }
  } else if (!headless && !noRecord) {
    // Every window run is kept, so that a player who met a fault has it.
    const std::string folder = RecordingStateFolder();
    std::string why = "no state folder (HOME is not set)";
    // Nine old recordings are kept, so that with the one about to be opened there are ten, the
    // number the help text promises.
    if (!folder.empty()) RecordingPrune(folder, 9, 20ull << 20);
    if (folder.empty() || !RecordingOpen(RecordingAutomaticName(folder), true, &why))
      MachineNote("this run is not recorded: " + why);
  }
  // Sound is configured after the last step that can fail, so none of the early returns above has
  // to undo it.
  AudioConfigure(audio);
  // Last of all, with the final back end, heap size and arguments, which for a replay are those
  // from its header.
  RecordingStart(backend, static_cast<uint32_t>(heap), gameArgs);
  return true;
}

void MachineNote(const std::string& text) {
  std::fprintf(stderr, "torvane: %s\n", text.c_str());
}

bool HeadlessStart(const HeadlessOptions& options, std::string* error) {
  std::string why;
  // Checked before the reset, so a bad script leaves the machine as it was. The caller may pass a
  // null error.
  if (!HeadlessCheckScript(options.script, &why)) {
    if (error) *error = "script " + why;
    return false;
  }
  RecordingReset();
  MachineResetDevices(options.heapBytes);
  HeadlessSetTicker(nullptr);
  // An empty script does not close the program at its end; otherwise a caller that only wants a
  // bare machine would have it closed straight away.
  HeadlessBegin(options.script, !options.script.empty(), nullptr);
  // Several starts can follow one another in one process, so the sound of the previous one is shut
  // down before the new settings go in.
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

void MachineNoteFatal() { RecordingNoteFatal(); }

void MachineExit(int code) {
  // The code is passed by address so that finishing the recording can change it, and that has to
  // happen before the code is used below.
  RecordingFinish(&code);
  FilesAbandonPending();
  // Must come before BackendShutdown, because it asks the open window for its size and full screen
  // state.
  SavePlatformSettings();
  TextRestoreTerminal();
  std::fflush(stdout);
  // Also closes the audio file, so the question below whether that recording failed is asked when
  // the answer is final.
  AudioShutdown();
  // A message left on the text screen stays readable in the window until
  // the player has seen it, as it would on the DOS screen after the exit.
  BackendShutdown(!MachineCloseRequested() && BiosVideoMode() == 3 && TextScreenHasContent());
  // Whatever still polls finds the virtual clock, as before the start.
  BackendInstall(&kHeadlessBackend);
  // A recording that broke off is no success, though the game played on.
  if (code == 0 && AudioRecordingFailed()) code = 1;
  // A throw and not exit(), so that destructors on the game's stack run and tests can go on after
  // a run. Code that calls this must let MachineHalt pass through its own catch-all handlers.
  throw MachineHalt{code};
}

// Two try blocks are needed because the inner handlers call MachineExit themselves, and what a
// handler throws is not caught by its neighbours, only by an enclosing try. A body that calls
// MachineExit(3) normally yields 3, and one that throws std::runtime_error yields 255.
int MachineRun(void (*body)()) {
  int code = 0;
  try {
    try {
      body();
      // A plain return takes the same way out as an explicit exit, so the clean-up is not skipped.
      // The result can still be 1 if the audio file failed.
      MachineExit(0);
    } catch (const MachineHalt&) {
      // Passed on untouched. Without this handler the catch-all below would take a normal exit for
      // an internal error and run MachineExit a second time.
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
#ifdef __EMSCRIPTEN__
  // Once the game has waited, main has handed the browser its turns and
  // returns to no one: end the program here, so that the page hears of it.
  // The last wait may have been an fsync woken by IndexedDB, whose callback
  // expects no end of the program: one turn of the event loop first.
  emscripten_sleep(0);
  // The code goes to the runtime here, so the return below is reached only in the native build.
  emscripten_force_exit(code);
#endif
  return code;
}
