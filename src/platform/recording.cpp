// Record and replay between the devices and the back end.
//
// The machine counts steps: every poll and every wait the devices make.
// Whatever came from outside during a step (a key, a move, a button, the
// close) is written with the step's number, and the clock the game reads
// moves only at the end of a step, to the back end's time then. A replay
// runs the same game, so it makes the same steps; at each it hands the
// devices what the recording says came in, and the clock its time.
#include "platform/recording.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/backend/headless.h"
#include "platform/dos/devices.h"
#include "platform/dos/directory.h"
#include "platform/dos/dosfile.h"
#include "platform/dos/output_file.h"
#include "platform/dos/video.h"
#include "platform/machine.h"

namespace {

// Puts a counting layer over a back end's poll, wait and clock so that a run can be written down
// and played again. RecordingOpen or ReplayLoad picks the mode, RecordingStart then installs the
// wrapper, and RecordingFinish closes the run and resets the state. Poll and Wait raise step
// first. In recording they call the inner back end, whose input comes through the taps into the
// encoder, and then log the clock; in replay they apply the events due at that step. Now returns
// clockMs, which moves by recorded amounts in both modes.
enum class Mode { Off, Record, Replay };

// The player's files a run starts from; SCREEN.VGA is only ever written.
constexpr const char* kPlayerFiles[] = {"TRV.SAV", "TRV.SCR"};
// These are also the names RecordingDataChecksum leaves out, because a run changes them.
constexpr const char* kEndFiles[] = {"TRV.SAV", "TRV.SCR", "SCREEN.VGA"};
// Blocks go out about once a second of play, or sooner when large.
constexpr uint64_t kFlushMs = 1000;
constexpr size_t kFlushBytes = 16384;

Mode mode = Mode::Off;
const BackendOps* inner = nullptr;
BackendOps wrapper{};
// Poll and Wait raise it before anything else, so the first step is 1 and input that arrives
// during a call carries that call's number.
uint64_t step = 0;
uint64_t clockMs = 0;  // the time the game reads
bool fatalSeen = false;

// ---- Recording ----
OutputFile out;
std::string outPath;
bool automatic = false;
// While this is false WriteBytes drops what it is given; a frame log without a recording runs that
// way throughout.
bool writing = false;
bool writeFailed = false;
// Offset in the file for the next block; it advances after a successful write.
uint64_t outAt = 0;
uint64_t lastFlushMs = 0;
RecordingEncoder encoder;
uint64_t lastMoveStep = 0;
int lastMoveX = -1, lastMoveY = -1;
// Filled ahead of time, since a signal handler may not allocate or format a string.
char crashNote[600];
size_t crashNoteBytes = 0;
struct sigaction oldActions[5];
constexpr int kCrashSignals[5] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
bool crashHandlers = false;

// ---- Replay ----
Recording replay;
size_t nextEvent = 0;
// Steps still owed to the ClockRun being played, its first step not counted.
uint32_t runLeft = 0;
// True just around a replayed event, so that the taps can tell it from the host's own input.
bool injecting = false;
bool closeFromReplay = false;
bool stopAsked = false;
bool endedByReplay = false;
bool headlessInner = true;
uint64_t wallStartMs = 0;
std::string privateDir;
std::string replayOut;

// ---- Frame log ----
std::string frameLogPath;
std::string frameLog;
// Starts at the largest value so that a first tick of 0 differs from it and is logged.
uint64_t lastFrameTick = ~0ull;
uint64_t framesLogged = 0, framesDigest = 0;

// FNV-1a over n bytes, continued from h: passing one result into the next call gives the same hash
// as one call over the joined bytes, so boundaries have to be marked by the caller where they
// matter.
uint64_t Fnv(uint64_t h, const void* data, size_t n) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  return h;
}
constexpr uint64_t kFnvStart = 0xcbf29ce484222325ull;

std::string Hex(uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

// What the screen shows: the mode, the DAC and the pixels or the text.
uint64_t ScreenHash() {
  const uint8_t modeNow = BiosVideoMode();
  uint64_t h = Fnv(kFnvStart, &modeNow, 1);
  // 768 bytes are 256 colours of three components. They count in text modes too, so a palette
  // change alone changes the hash.
  h = Fnv(h, DacEntries(), 768);
  // Mode 0x13 is the VGA's 320 by 200 graphics with 256 colours; any other mode is hashed as 80 by
  // 25 text.
  if (modeNow == 0x13) return Fnv(h, VideoMemory(), kVideoBytes);
  for (int row = 0; row < 25; ++row)
    for (int col = 0; col < 80; ++col) {
      const uint16_t cell = TextCell(col, row);
      h = Fnv(h, &cell, 2);
    }
  return h;
}

void LogFrame() {
  if (frameLogPath.empty()) return;
  const uint64_t tick = ClockElapsedTicks(clockMs);
  // Several steps can fall in one tick, and the first of them gives the tick its hash; a tick the
  // clock jumps over gets no line.
  if (tick == lastFrameTick) return;
  lastFrameTick = tick;
  const uint64_t hash = ScreenHash();
  frameLog += std::to_string(tick) + " " + Hex(hash) + "\n";
  framesDigest = Fnv(framesDigest, &hash, sizeof hash);
  ++framesLogged;
}

// ---- Writing ----

void StopWriting(const std::string& why) {
  // The first failure is reported and later ones are silent. The game plays on, and
  // RecordingFinish reads writeFailed at the end.
  if (!writing) return;
  writing = false;
  writeFailed = true;
  MachineNote("the recording to " + Quoted(outPath) + " stopped: " + why);
}

void WriteBytes(const std::string& bytes) {
  if (!writing || bytes.empty()) return;
  if (!OutputWriteAt(out, outAt, bytes.data(), bytes.size())) {
    StopWriting(errno == ENOSPC ? "the disk is full" : std::strerror(errno));
    return;
  }
  outAt += bytes.size();
}

void Flush() {
  // The mark carries the step number as far as this block, so that a recording cut off later still
  // tells how many quiet steps it holds.
  encoder.Add(RecordedEvent{step, RecordedKind::Mark, 0, 0});
  WriteBytes(encoder.TakeBlock());
  lastFlushMs = clockMs;
}

void EndRecordStep() {
  const uint64_t now = inner->nowMs();
  // A clock that stood still or went back adds no event, so the game's time does not run
  // backwards. With clockMs 1000 and now 1016, a Clock of 16 is added and clockMs becomes 1016.
  if (now > clockMs) {
    // An event holds 32 bits; a longer jump leaves its rest to the following steps, because
    // clockMs moves by the part written.
    const uint64_t later = std::min<uint64_t>(now - clockMs, 0xFFFFFFFFu);
    encoder.Add(RecordedEvent{step, RecordedKind::Clock, static_cast<uint32_t>(later), 0});
    clockMs += later;
  }
  if (clockMs - lastFlushMs >= kFlushMs || encoder.Pending() >= kFlushBytes) Flush();
}

void OnCrash(int signal) {
  if (crashNoteBytes) {
    ssize_t ignored = write(2, crashNote, crashNoteBytes);
    (void)ignored;
  }
  // The handler that was there before (the default, or a sanitizer's)
  // takes the signal as soon as we return, whether a fault or sent.
  for (int i = 0; i < 5; ++i)
    if (kCrashSignals[i] == signal) sigaction(signal, &oldActions[i], nullptr);
  // The signal is blocked while its handler runs, so this one stays pending until the return, and
  // the restored action takes it.
  raise(signal);
}

void InstallCrashNote() {
  const std::string note = "torvane: the game crashed; its recording is " + outPath +
                           " (attach it to the report)\n";
  // A long path cuts the note at 600 bytes; it is written by length and needs no terminator.
  crashNoteBytes = std::min(note.size(), sizeof crashNote);
  std::memcpy(crashNote, note.data(), crashNoteBytes);
  struct sigaction action {};
  action.sa_handler = OnCrash;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < 5; ++i) sigaction(kCrashSignals[i], &action, &oldActions[i]);
  crashHandlers = true;
}

void RemoveCrashNote() {
  // The flag makes a second call do nothing: RecordingFinish calls this, and RecordingReset does
  // so again.
  if (!crashHandlers) return;
  for (int i = 0; i < 5; ++i) sigaction(kCrashSignals[i], &oldActions[i], nullptr);
  crashHandlers = false;
}

// ---- Replaying ----

void ApplyEvents() {
  // A ClockRun of 3 met at step 10 adds 1 ms there and sets runLeft to 2; steps 11 and 12 add 1 ms
  // each here, and step 13 reads events again. Returning early loses nothing, because ReadEvents
  // refuses an event on a step the run owns.
  if (runLeft) {
    ++clockMs;
    --runLeft;
    return;
  }
  // The events of a step are handed over in recorded order, so input that came before the clock
  // moved comes before it here too.
  while (nextEvent < replay.events.size() && replay.events[nextEvent].step <= step) {
    const RecordedEvent& e = replay.events[nextEvent++];
    switch (e.kind) {
      case RecordedKind::Clock:
        clockMs += e.a;
        break;
      case RecordedKind::ClockRun:
        ++clockMs;
        runLeft = e.a - 1;
        return;
      case RecordedKind::Move:
        injecting = true;
        MouseHostMove(static_cast<int>(e.a), static_cast<int>(e.b));
        injecting = false;
        break;
      case RecordedKind::Button:
        injecting = true;
        MouseHostButton(static_cast<int>(e.a), e.b != 0);
        injecting = false;
        break;
      case RecordedKind::Key:
        injecting = true;
        KeyboardPush(static_cast<uint8_t>(e.a), static_cast<uint8_t>(e.b));
        injecting = false;
        break;
      case RecordedKind::Close:
        // The close ends the run inside this step: what a script had due
        // at its time (a last shot) comes first, as it did.
        if (headlessInner) HeadlessStepTo(clockMs);
        // Tells TapClose to let this close through; otherwise it would be taken for the host's and
        // stop the replay.
        closeFromReplay = true;
        MachineRequestClose();
        closeFromReplay = false;
        break;
      case RecordedKind::Mark:
        break;
    }
  }
}

[[noreturn]] void EndReplay(const std::string& note, int code) {
  MachineNote(note);
  // Set before leaving, so that RecordingFinish does not also report a run that ended otherwise
  // than recorded.
  endedByReplay = true;
  BackendExit(code);
}

// In the window, the time of each step is waited for, so that the game
// plays at the pace it was played; the window shows the screen and hears
// the host meanwhile, and every few milliseconds when no wait is due.
uint64_t lastPumpMs = 0;
void Pace() {
  // The recorded time passed since the start, laid onto the back end's clock: with startMs 5000,
  // clockMs 5300 and wallStartMs 20000, the step is due at 20300.
  const uint64_t due = wallStartMs + (clockMs - replay.header.startMs);
  uint64_t now = inner->nowMs();
  if (now >= due) {
    // With no wait due the window is pumped at most once in 4 ms, so that quick polls do not spend
    // their time there. A back end may have no pump.
    if (now - lastPumpMs >= 4 && inner->pump) {
      inner->pump();
      lastPumpMs = now;
    }
    return;
  }
  while (now < due && !stopAsked) {
    // Slices of at most 20 ms let a key that sets stopAsked end a long wait soon.
    inner->wait(static_cast<uint32_t>(std::min<uint64_t>(due - now, 20)));
    now = inner->nowMs();
  }
  lastPumpMs = now;
}

void ReplayStep(PollFor who) {
  // A recording with an end block allows steps up to endStep; one more means the game took another
  // course, and the exit code is 1. Without an end block the replay goes on until lastStep is
  // passed and no event or run is left, which ends it with code 0.
  if (replay.ended ? step > replay.endStep
                   : step > replay.lastStep && nextEvent >= replay.events.size() && !runLeft) {
    if (replay.ended)
      EndReplay("the replay went past the end of the recorded run: this game plays differently", 1);
    EndReplay("the recording ends here: the run it holds was cut short", 0);
  }
  // What the host does in the window is kept from the game (a key ends
  // the replay).
  ApplyEvents();
  if (headlessInner) HeadlessStepTo(clockMs);
  else Pace();
  // Looked at last, because the host's keys arrive while Pace waits or pumps.
  if (stopAsked) EndReplay("the replay was stopped by a key", 0);
}

// ---- The wrapped back end ----

void Poll(PollFor who) {
  ++step;
  if (mode == Mode::Record) {
    // The back end runs first, so the input it delivers is added before this step's Clock.
    inner->poll(who);
    EndRecordStep();
  } else {
    ReplayStep(who);
  }
  LogFrame();
}

void Wait(uint32_t milliseconds) {
  ++step;
  if (mode == Mode::Record) {
    inner->wait(milliseconds);
    EndRecordStep();
  } else {
    // The length asked for is not used: the recorded clock says how long the wait took, and in the
    // window Pace waits for it.
    ReplayStep(PollFor::Clock);
  }
  LogFrame();
}

// Reading the time is not a step and records nothing, so the game may read it as often as it likes
// without shifting the step numbers.
uint64_t Now() { return clockMs; }

bool TapKey(uint8_t ascii, uint8_t scan) {
  // A key from the host asks for the end of the replay, and false keeps it from the game.
  if (mode == Mode::Replay && !injecting) {
    stopAsked = true;
    return false;
  }
  if (mode == Mode::Record) encoder.Add(RecordedEvent{step, RecordedKind::Key, ascii, scan});
  return true;
}

bool TapMove(int x, int y) {
  if (mode == Mode::Replay) return injecting;
  if (mode == Mode::Record) {
    // The same place twice in one step (a click's own position) is one.
    if (step == lastMoveStep && x == lastMoveX && y == lastMoveY) return true;
    lastMoveStep = step;
    lastMoveX = x;
    lastMoveY = y;
    // ReadEvents refuses coordinates above 65535, so they are held to that range; a negative one
    // is stored as 0.
    encoder.Add(RecordedEvent{step, RecordedKind::Move, static_cast<uint32_t>(std::clamp(x, 0, 0xFFFF)),
                              static_cast<uint32_t>(std::clamp(y, 0, 0xFFFF))});
  }
  return true;
}

bool TapButton(int mask, bool down) {
  if (mode == Mode::Replay) return injecting;
  // A change that touches none of the three low bits is left out, since ReadEvents refuses an
  // empty mask.
  if (mode == Mode::Record && (mask & 7))
    encoder.Add(RecordedEvent{step, RecordedKind::Button, static_cast<uint32_t>(mask & 7), down ? 1u : 0u});
  return true;
}

bool TapClose() {
  if (mode == Mode::Replay && !closeFromReplay) {
    stopAsked = true;
    return false;
  }
  if (mode == Mode::Record) {
    // The close handler runs the game's way out inside this step: it
    // sees the time the step has come to, and so does its replay.
    const uint64_t now = inner->nowMs();
    // The Clock goes in ahead of the Close, so a replay has moved its time before it requests the
    // close.
    if (now > clockMs) {
      const uint64_t later = std::min<uint64_t>(now - clockMs, 0xFFFFFFFFu);
      encoder.Add(RecordedEvent{step, RecordedKind::Clock, static_cast<uint32_t>(later), 0});
      clockMs += later;
    }
    encoder.Add(RecordedEvent{step, RecordedKind::Close, 0, 0});
    // The close handler ends the run from inside this step.
    Flush();
  }
  return true;
}

const InputTap kTap = {TapKey, TapMove, TapButton, TapClose};

bool ReadWhole(const std::string& path, std::string* bytes, std::string* why, uint64_t max) {
  // O_NONBLOCK keeps the open from hanging on a named pipe; it is taken off below once the path
  // proves to be a regular file.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *why = errno == ENOENT ? "no such file" : std::strerror(errno);
    return false;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    *why = "not a regular file";
    return false;
  }
  // Refused by its size before anything is read; the loop checks again because the file can grow
  // meanwhile.
  if (static_cast<uint64_t>(st.st_size) > max) {
    close(fd);
    *why = "too large for a recording";
    return false;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  bytes->clear();
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // End of file, an error and an overlong file leave through the same branch, and n tells them
    // apart: 0 is the good end.
    if (n <= 0 || bytes->size() + static_cast<size_t>(n) > max) {
      close(fd);
      if (n == 0) return true;
      *why = n < 0 ? std::strerror(errno) : "too large for a recording";
      return false;
    }
    bytes->append(buffer, static_cast<size_t>(n));
  }
}

void RemovePrivateDir() {
  if (privateDir.empty()) return;
  DirectorySetPrivate("");
  if (DIR* d = opendir(privateDir.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      const std::string path = privateDir + "/" + name;
      // unlink fails on a directory, such as the one made for an unreadable file, and rmdir then
      // takes it if it is empty.
      if (unlink(path.c_str()) != 0) rmdir(path.c_str());
    }
    closedir(d);
  }
  rmdir(privateDir.c_str());
  privateDir.clear();
}

void LeaveEndFiles() {
  if (replayOut.empty() || privateDir.empty()) return;
  for (const char* name : kEndFiles) {
    std::string bytes, why;
    // A file that is not there or cannot be read is passed over without a note.
    if (!ReadWhole(privateDir + "/" + name, &bytes, &why, kRecordingMaxBytes)) continue;
    const std::string target = replayOut + "/" + name;
    if (!OutputWriteWhole(target, bytes.data(), bytes.size(), &why))
      MachineNote("the replay's " + std::string(name) + " was not written to " + Quoted(target) + ": " + why);
  }
}

}  // namespace

const char* RecordingGameVersion() { return TORVANE_VERSION; }

uint64_t RecordingDataChecksum() {
  uint64_t h = kFnvStart;
  const std::vector<std::string>& names = OutputGameFileNames();
  for (const std::string& name : names) {
    bool own = false;
    // The player's own files are left out, compared without regard to case, so that saving a game
    // does not make earlier recordings unplayable.
    for (const char* e : kEndFiles) own |= strcasecmp(name.c_str(), e) == 0;
    if (own) continue;
    // The name goes in with its terminating zero, which keeps it apart from the contents that
    // follow.
    h = Fnv(h, name.data(), name.size() + 1);
    DosFile f;
    FileSetChecking(false);
    const bool opened = FileReset(f, name);
    IoResult();
    FileSetChecking(true);
    if (!opened) {
      // A missing file still counts, by its name and a dash, rather than failing the checksum.
      h = Fnv(h, "-", 1);
      continue;
    }
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f.handle)) > 0) h = Fnv(h, buffer, n);
    std::fclose(f.handle);
    f.handle = nullptr;
  }
  return h;
}

// Gives one entry for each of the two names, found or not: the contents when the file opens,
// Unreadable when it is there but does not open or is too large, and otherwise the state a new
// RecordedFile starts with.
std::vector<RecordedFile> RecordingPlayerFiles() {
  std::vector<RecordedFile> files;
  for (const char* name : kPlayerFiles) {
    RecordedFile f;
    f.name = name;
    DosFile file;
    FileSetChecking(false);
    const bool opened = FileReset(file, name);
    IoResult();
    FileSetChecking(true);
    if (opened) {
      f.state = RecordedFileState::Present;
      char buffer[65536];
      size_t n;
      // The loop stops once the limit is passed, so at most one buffer beyond it is held in
      // memory.
      while ((n = std::fread(buffer, 1, sizeof buffer, file.handle)) > 0 &&
             f.bytes.size() <= kRecordedFileMaxBytes)
        f.bytes.append(buffer, n);
      std::fclose(file.handle);
      file.handle = nullptr;
      // Far too large to be the game's: it will not read it either.
      if (f.bytes.size() > kRecordedFileMaxBytes) {
        f.state = RecordedFileState::Unreadable;
        f.bytes.clear();
      }
    } else if (FilePresent(name)) {
      f.state = RecordedFileState::Unreadable;
    }
    files.push_back(std::move(f));
  }
  return files;
}

bool ReplayLoad(const std::string& path, std::string* why) {
  std::string bytes, cause;
  if (!ReadWhole(path, &bytes, &cause, kRecordingMaxBytes)) {
    *why = cause;
    return false;
  }
  if (!RecordingParse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &replay, &cause)) {
    *why = cause;
    return false;
  }
  // Another version may make other steps, and the recorded step numbers would then fall on other
  // moments of the game.
  if (replay.header.gameVersion != RecordingGameVersion()) {
    *why = "made by Torvane " + Quoted(replay.header.gameVersion, 20) + "; this is Torvane " +
           RecordingGameVersion();
    return false;
  }
  if (replay.header.dataChecksum != RecordingDataChecksum()) {
    *why = "made with another data set than the one here";
    return false;
  }
  for (const RecordedFile& f : replay.header.files) {
    // ReplayMakePrivateFiles turns these names into paths, so just the two known ones may pass.
    bool known = false;
    for (const char* name : kPlayerFiles) known |= f.name == name;
    if (!known) {
      *why = "damaged: it holds a file the game does not keep (" + Quoted(f.name, 12) + ")";
      return false;
    }
  }
  // Set last, so that a refused recording leaves the mode as it was.
  mode = Mode::Replay;
  return true;
}

const RecordingHeader& ReplayHeader() { return replay.header; }

bool ReplayMakePrivateFiles(std::string* why) {
  const char* tmp = std::getenv("TMPDIR");
  std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/torvane-replay-XXXXXX";
  // mkdtemp replaces the six X in place, so dir holds the real name afterwards, and the folder is
  // open to its owner alone.
  if (!mkdtemp(dir.data())) {
    *why = std::string("no folder for the replay's files: ") + std::strerror(errno);
    return false;
  }
  // Set before the files are written, because RemovePrivateDir works from it when one of them
  // fails.
  privateDir = dir;
  for (const RecordedFile& f : replay.header.files) {
    const std::string path = dir + "/" + f.name;
    if (f.state == RecordedFileState::Unreadable) {
      // There, but not a file the game can read: so it finds it again.
      mkdir(path.c_str(), 0700);
      continue;
    }
    // An absent file is not made, so the game finds it absent as it did when recorded.
    if (f.state != RecordedFileState::Present) continue;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // A short write counts as a failure, since the game would otherwise start from a cut file.
    const bool ok = fd >= 0 && write(fd, f.bytes.data(), f.bytes.size()) ==
                                   static_cast<ssize_t>(f.bytes.size());
    if (fd >= 0) close(fd);
    if (!ok) {
      *why = "the replay's copy of " + f.name + " could not be written";
      RemovePrivateDir();
      return false;
    }
  }
  DirectorySetPrivate(dir);
  return true;
}

bool ReplaySetOut(const std::string& dir, std::string* why) {
  struct stat st;
  if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    *why = Quoted(dir) + " is not a directory";
    return false;
  }
  // The targets are checked before the run, so that a refusal comes now rather than after a whole
  // replay.
  for (const char* name : kEndFiles) {
    const std::string refusal = OutputRefusal(dir + "/" + name);
    if (!refusal.empty()) {
      *why = Quoted(dir + "/" + name) + ": " + refusal;
      return false;
    }
  }
  replayOut = dir;
  return true;
}

bool RecordingOpen(const std::string& path, bool isAutomatic, std::string* why) {
  if (!OutputOpen(out, path, why)) return false;
  outPath = out.target.empty() ? path : out.target;
  automatic = isAutomatic;
  mode = Mode::Record;
  return true;
}

bool RecordingSetFrameLog(const std::string& path, std::string* why) {
  const std::string refusal = OutputRefusal(path);
  if (!refusal.empty()) {
    *why = refusal;
    return false;
  }
  frameLogPath = path;
  frameLog.clear();
  lastFrameTick = ~0ull;
  framesLogged = 0;
  framesDigest = kFnvStart;
  return true;
}

void RecordingStart(const BackendOps* backend, uint32_t heapBytes, const std::vector<std::string>& gameArgs) {
  inner = backend;
  step = 0;
  // Poll, wait and clock are replaced; the other entries are the back end's own and are called
  // directly.
  wrapper = BackendOps{Poll, Wait, Now, backend->mouseWarped, backend->shutdown, backend->headless, backend->pump};
  if (mode == Mode::Off) {
    // Only the frame log: the back end's own clock, counted the same way.
    if (frameLogPath.empty()) return;
    // Poll and Wait know two ways, so the frame log borrows the recording one. With writing off
    // the blocks are dropped, and the empty outPath tells RecordingFinish that there is no file.
    mode = Mode::Record;
    writing = false;
    clockMs = backend->nowMs();
    lastFlushMs = clockMs;
    BackendInstall(&wrapper);
    return;
  }
  BackendSetInputTap(&kTap);
  BackendInstall(&wrapper);
  if (mode == Mode::Replay) {
    headlessInner = backend->headless;
    // The replay starts on the recorded tick and millisecond, so that times the game works out
    // from them agree with the recorded run.
    ClockReset(replay.header.startTicks);
    clockMs = replay.header.startMs;
    wallStartMs = backend->nowMs();
    nextEvent = 0;
    runLeft = 0;
    stopAsked = endedByReplay = false;
    return;
  }
  RecordingHeader header;
  header.gameVersion = RecordingGameVersion();
  header.dataChecksum = RecordingDataChecksum();
  header.startTicks = ClockStartTicks();
  header.startMs = backend->nowMs();
  header.heapBytes = heapBytes;
  // ReadHeader refuses a card above 2, so the value is held to that range.
  header.soundCard = static_cast<uint8_t>(std::clamp(AudioDetectedCard(), 0, 2));
  header.args = gameArgs;
  // Taken before the game runs, since a replay has to start from what the files held then.
  header.files = RecordingPlayerFiles();
  clockMs = header.startMs;
  lastFlushMs = clockMs;
  // A fresh encoder counts steps from the beginning, as RecordingParse does.
  encoder = RecordingEncoder{};
  lastMoveStep = 0;
  lastMoveX = lastMoveY = -1;
  writing = true;
  writeFailed = false;
  outAt = 0;
  WriteBytes(RecordingEncoder::Opening(header));
  std::string why;
  // A failed write has already turned writing off, and then the file is not committed.
  if (writing && !OutputCommit(out, &why)) StopWriting(why);
  if (writing) InstallCrashNote();
}

void RecordingFinish(int* code) {
  if (mode == Mode::Record && !outPath.empty()) {
    // The last events go out before the end block, whose step is counted from the last event
    // written. The end block holds the exit code as it came in; the changes below follow later.
    WriteBytes(encoder.TakeBlock());
    WriteBytes(encoder.EndBlock(step, *code));
    OutputDiscard(out);
    RemoveCrashNote();
    if (writing && (*code != 0 || fatalSeen))
      MachineNote("this game's recording is " + outPath + " (attach it to the report)");
    // A recording that was asked for and broke off turns a good exit into 1; an automatic one
    // leaves the code alone, and a code other than 0 is kept.
    if (writeFailed && !automatic && *code == 0) *code = 1;
    if (automatic) {
      const size_t slash = outPath.rfind('/');
      if (slash != std::string::npos) RecordingPrune(outPath.substr(0, slash), 10, 20ull << 20);
    }
  }
  if (mode == Mode::Replay) {
    // A replay counts as the same run when it made the recorded number of steps and left with the
    // recorded code. The comparison is skipped when EndReplay has spoken already or the recording
    // has no end.
    if (!endedByReplay && replay.ended && (step != replay.endStep || *code != replay.exitCode)) {
      MachineNote("the replay ended otherwise than the recorded run: this game plays differently");
      if (*code == 0) *code = 1;
    }
    // The end files have to be copied out of the private folder before it is removed.
    LeaveEndFiles();
    RemovePrivateDir();
  }
  if (!frameLogPath.empty()) {
    // The last line stands for them all: two runs that show the same
    // frames end on the same line.
    frameLog += "all " + std::to_string(framesLogged) + " " + Hex(framesDigest) + "\n";
    std::string why;
    if (!OutputWriteWhole(frameLogPath, frameLog.data(), frameLog.size(), &why))
      MachineNote("the frame log " + Quoted(frameLogPath) + " was not written: " + why);
  }
  RecordingReset();
}

void RecordingReset() {
  if (mode == Mode::Record && !outPath.empty()) OutputDiscard(out);
  RemoveCrashNote();
  RemovePrivateDir();
  // Whatever polls from here on meets the back end itself.
  if (inner) BackendInstall(inner);
  mode = Mode::Off;
  inner = nullptr;
  BackendSetInputTap(nullptr);
  outPath.clear();
  writing = writeFailed = automatic = false;
  replay = Recording{};
  replayOut.clear();
  frameLogPath.clear();
  frameLog.clear();
  fatalSeen = false;
  step = 0;
}

void RecordingNoteFatal() { fatalSeen = true; }

std::string RecordingStateFolderPath() {
  std::string base;
  const char* state = std::getenv("XDG_STATE_HOME");
  // A relative path is passed over for HOME, and without an absolute HOME the result is empty.
  // With the first unset and HOME=/home/a the folder is /home/a/.local/state/torvane.
  if (state && state[0] == '/') {
    base = state;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return "";
    base = std::string(home) + "/.local/state";
  }
  return base + "/torvane";
}

std::string RecordingStateFolder() {
  const std::string folder = RecordingStateFolderPath();
  if (folder.empty() || !FoldersMake(folder)) return "";
  struct stat st;
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "";
  return folder;
}

void RecordingPrune(const std::string& folder, size_t keep, uint64_t maxBytes) {
  struct Entry {
    std::string path;
    struct timespec when;
    uint64_t bytes;
  };
  std::vector<Entry> entries;
  DIR* d = opendir(folder.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    const std::string suffix = ".trvrec";
    // Other kinds of file in the folder are left alone, and so is a bare suffix with no name
    // before it.
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    const std::string path = folder + "/" + name;
    struct stat st;
    // lstat looks at the entry itself, so a link with a matching name is passed over.
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    entries.push_back({path, st.st_mtim, static_cast<uint64_t>(st.st_size)});
  }
  closedir(d);
  // Newest first, down to the nanosecond; equal times fall back on the path, so the order is
  // definite.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.when.tv_sec != b.when.tv_sec) return a.when.tv_sec > b.when.tv_sec;
    if (a.when.tv_nsec != b.when.tv_nsec) return a.when.tv_nsec > b.when.tv_nsec;
    return a.path > b.path;
  });
  uint64_t total = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    // Deleted files stay in the total, so once it passes maxBytes the older ones go too. With a
    // limit of 20, sizes 12, 9 and 1 add up to 12, 21 and 22: the second and third are removed.
    total += entries[i].bytes;
    // The newest is always kept: it is the run going on.
    if (i > 0 && (i >= keep || total > maxBytes)) unlink(entries[i].path.c_str());
  }
}

std::string RecordingAutomaticName(const std::string& folder) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  // Local time to the second; the process number keeps apart two runs that start in the same
  // second.
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return folder + "/torvane-" + stamp + "-" + std::to_string(getpid()) + ".trvrec";
}
