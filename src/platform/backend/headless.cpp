// The headless back end: a virtual clock that moves only when the game
// polls (1 ms a poll) or waits, and a script of input on that clock.
#include "platform/backend/headless.h"

#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <sstream>

#include "platform/backend/audio_backend.h"
#include "platform/backend/backend.h"
#include "platform/dos/devices.h"

namespace {

enum class Op { Move, Press, Release, Key, Shot };

struct Event {
  // Virtual milliseconds. Parse adds events in rising time order, and RunDueEvents relies on that
  // to stop at the first one not yet due.
  uint64_t at;
  Op op;
  int a = 0, b = 0;  // move: x, y; press/release: mask; key: ascii, scan
  std::string file;
};

// Noon: the first tick count that DOS reads as 12:00:00 (.05; no count
// reads .00 exactly).
constexpr uint32_t kNoonTicks = 786521;
// A run that outlives its script by this much is stuck waiting for input
// that will never come; it is stopped rather than left to spin.
constexpr uint64_t kGraceMs = 10ull * 60 * 1000;
// Far more than any script a person or a test writes.
constexpr int64_t kMaxScriptBytes = 4 << 20;

bool active = true;
uint64_t nowMs = 0;
uint64_t timeLimitMs = kGraceMs;
std::vector<Event> events;
size_t nextEvent = 0;
uint64_t scriptEndMs = 0;
bool closeAtScriptEnd = false;

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Accepts plain digits, so a sign or a decimal point fails. The limit of 12 characters keeps stoll
// within range, where it would otherwise throw.
bool ParseNumber(const std::string& s, long long lo, long long hi, long long* v) {
  if (s.empty() || s.size() > 12) return false;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  *v = std::stoll(s);
  return *v >= lo && *v <= hi;
}

int ButtonMask(const std::string& name) {
  const std::string n = Lower(name);
  if (n == "left") return 1;
  if (n == "right") return 2;
  if (n == "middle") return 4;
  return 0;
}

// A key name as scripts write it: one character, or a name.
bool ParseKey(const std::string& k, int* ascii, int* scan) {
  // A single character is settled here and does not reach the names, so "f" is the letter, not the
  // start of a function key.
  if (k.size() == 1) {
    const char c = k[0];
    const uint8_t s = ScanCodeOfChar(c);
    if (s == 0 || c < 32 || c > 126) return false;
    *ascii = static_cast<uint8_t>(c);
    *scan = s;
    return true;
  }
  const std::string n = Lower(k);
  struct Named {
    const char* name;
    int ascii, scan;
  };
  // Keys without a character carry ASCII 0 and are told apart by scan code, as the BIOS reports
  // them. F11 and F12 stand here because their codes do not follow on from F10.
  static const Named kNamed[] = {
      {"esc", 27, 0x01},    {"enter", 13, 0x1C}, {"backspace", 8, 0x0E},
      {"space", 32, 0x39},  {"tab", 9, 0x0F},    {"up", 0, 0x48},
      {"down", 0, 0x50},    {"left", 0, 0x4B},   {"right", 0, 0x4D},
      {"home", 0, 0x47},    {"end", 0, 0x4F},    {"pgup", 0, 0x49},
      {"pgdn", 0, 0x51},    {"ins", 0, 0x52},    {"del", 0, 0x53},
      {"f11", 0, 0x85},     {"f12", 0, 0x86}};
  for (const Named& named : kNamed) {
    if (n == named.name) {
      *ascii = named.ascii;
      *scan = named.scan;
      return true;
    }
  }
  // F1 to F10 have consecutive codes: "f5" gives 0x3B + 5 - 1 = 0x3F. "f0" fails the range check
  // and ends as an unknown key.
  if (n.size() >= 2 && n[0] == 'f') {
    long long f;
    if (ParseNumber(n.substr(1), 1, 10, &f)) {
      *ascii = 0;
      *scan = 0x3B + static_cast<int>(f) - 1;
      return true;
    }
  }
  if (n.size() == 5 && n.compare(0, 4, "alt-") == 0) {
    const char c = n[4];
    if (std::isalpha(static_cast<unsigned char>(c))) {
      *ascii = 0;
      *scan = ScanCodeOfChar(c);
      return true;
    }
    // The digit row runs 1 to 9 and then 0, so alt-1 is 0x78, alt-9 is 0x80 and alt-0 is 0x81.
    if (std::isdigit(static_cast<unsigned char>(c))) {
      *ascii = 0;
      *scan = c == '0' ? 0x81 : 0x78 + (c - '1');
      return true;
    }
  }
  if (n.size() == 6 && n.compare(0, 5, "ctrl-") == 0 &&
      std::isalpha(static_cast<unsigned char>(n[5]))) {
    *ascii = n[5] - 'a' + 1;
    *scan = ScanCodeOfChar(n[5]);
    return true;
  }
  return false;
}

// Turns the script into timed events, with t as the running clock. On failure out may hold the
// events read so far and endMs is left unset, so callers parse into locals and drop them.
bool Parse(const std::string& text, std::vector<Event>* out, uint64_t* endMs,
           std::string* error) {
  out->clear();
  uint64_t t = 0;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  // Returns false, so that a bad line can be reported and left in one statement. error may be null
  // when the caller wants just the verdict.
  auto fail = [&](const std::string& why) {
    if (error) *error = "line " + std::to_string(number) + ": " + why + ": " + Quoted(line);
    return false;
  };
  while (std::getline(in, line)) {
    ++number;
    // Scripts saved with CR LF line ends keep the CR after getline.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    const size_t cmdEnd = line.find_first_of(" \t", start);
    // For a command with nothing after it cmdEnd is npos; the huge length that results makes
    // substr take the rest of the line.
    const std::string cmd = Lower(line.substr(start, cmdEnd - start));
    std::string rest;
    if (cmdEnd != std::string::npos) {
      const size_t restStart = line.find_first_not_of(" \t", cmdEnd);
      if (restStart != std::string::npos) rest = line.substr(restStart);
    }
    // Arguments other than type's text lose their trailing blanks.
    std::string args = rest;
    while (!args.empty() && (args.back() == ' ' || args.back() == '\t')) args.pop_back();
    std::istringstream words(args);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);

    if (cmd == "wait") {
      long long ms;
      if (w.size() != 1 || !ParseNumber(w[0], 0, 100000000, &ms)) return fail("wait needs milliseconds");
      // Script time moves on through wait, click and type; the other commands happen at the
      // current time.
      t += static_cast<uint64_t>(ms);
    } else if (cmd == "move") {
      long long x, y;
      if (w.size() != 2 || !ParseNumber(w[0], 0, 319, &x) || !ParseNumber(w[1], 0, 199, &y)) {
        return fail("move needs x 0..319 and y 0..199");
      }
      out->push_back({t, Op::Move, static_cast<int>(x), static_cast<int>(y), {}});
    } else if (cmd == "press" || cmd == "release" || cmd == "click") {
      const int mask = w.size() == 1 ? ButtonMask(w[0]) : 0;
      if (!mask) return fail(cmd + " needs left, right or middle");
      // A click at time 100 becomes a press at 100 and a release at 150, and the next command also
      // starts at 150.
      if (cmd != "release") out->push_back({t, Op::Press, mask, 0, {}});
      if (cmd == "click") t += 50;  // held long enough for the game's polls
      if (cmd != "press") out->push_back({t, Op::Release, mask, 0, {}});
    } else if (cmd == "key") {
      int ascii, scan;
      if (w.size() != 1 || !ParseKey(w[0], &ascii, &scan)) return fail("unknown key");
      out->push_back({t, Op::Key, ascii, scan, {}});
    } else if (cmd == "type") {
      if (rest.empty()) return fail("type needs text");
      // Typing "ab" at time 0 puts the keys at 0 and 60 and leaves the clock at 120. One character
      // that cannot be typed rejects the whole script.
      for (char c : rest) {
        const std::string one(1, c);
        int ascii, scan;
        if (!ParseKey(one, &ascii, &scan)) return fail("cannot type this character");
        out->push_back({t, Op::Key, ascii, scan, {}});
        t += 60;  // a quick typist, slower than the game reads
      }
    } else if (cmd == "shot") {
      if (args.empty()) return fail("shot needs a file name");
      // Takes the whole argument text rather than the first word, so a file name may contain
      // blanks.
      out->push_back({t, Op::Shot, 0, 0, args});
    } else {
      return fail("unknown command '" + Quoted(cmd, 20) + "'");
    }
  }
  *endMs = t;
  return true;
}

void Apply(const Event& e) {
  switch (e.op) {
    case Op::Move:
      // Scripts use 320 columns, while the mouse device counts 640 across, so x is doubled and y
      // is not.
      MouseHostMove(e.a * 2, e.b);
      break;
    case Op::Press:
      MouseHostButton(e.a, true);
      break;
    case Op::Release:
      MouseHostButton(e.a, false);
      break;
    case Op::Key:
      KeyboardPush(static_cast<uint8_t>(e.a), static_cast<uint8_t>(e.b));
      break;
    case Op::Shot:
      // A failed shot is reported and the run goes on.
      if (std::string why; !WriteScreenPng(e.file, &why)) {
        std::fprintf(stderr, "torvane: shot %s skipped: %s\n", Quoted(e.file).c_str(),
                     why.c_str());
      }
      break;
  }
}

void RunDueEvents() {
  while (nextEvent < events.size() && events[nextEvent].at <= nowMs) {
    // The index moves on before Apply runs, so a nested call would not repeat the same event.
    Apply(events[nextEvent++]);
  }
  // Checked after the due events, so input and shots that fall on the limit itself still happen.
  if (nowMs >= timeLimitMs) {
    std::fprintf(stderr, "torvane: headless run stopped after %llu ms of virtual time\n",
                 static_cast<unsigned long long>(nowMs));
    BackendExit(1);
  }
  // scriptEndMs includes trailing waits, so a script ending in "wait 5000" gives the game five
  // more seconds after its last input. The final test keeps the request from being made again on
  // later polls.
  if (closeAtScriptEnd && nextEvent == events.size() && nowMs >= scriptEndMs &&
      !MachineCloseRequested()) {
    MachineRequestClose();
  }
}

}  // namespace



bool HeadlessActive() { return active; }

bool HeadlessReadScript(const std::string& path, std::string* text, std::string* why) {
  // Non-blocking, so that a FIFO cannot hold the start; only a regular
  // file of a script's size is read.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st;
  if (fd < 0) {
    *why = "cannot read the script " + Quoted(path);
    return false;
  }
  const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (!regular || st.st_size > kMaxScriptBytes) {
    close(fd);
    *why = "the script " + Quoted(path) +
           (regular ? " is larger than 4 MiB" : " is not a regular file");
    return false;
  }
  // Once the file is known to be regular, non-blocking mode has done its work and is switched off
  // for the reads.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  text->clear();
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // The size is checked again while reading, since the file may have grown after fstat.
    if (n <= 0 || text->size() + static_cast<size_t>(n) > kMaxScriptBytes) {
      close(fd);
      // Zero bytes means the end of the file and success. A read error or too much text goes on to
      // the message.
      if (n == 0) return true;
      *why = n < 0 ? "cannot read the script " + Quoted(path)
                   : "the script " + Quoted(path) + " is larger than 4 MiB";
      return false;
    }
    text->append(buffer, static_cast<size_t>(n));
  }
}

bool HeadlessCheckScript(const std::string& text, std::string* error) {
  std::vector<Event> parsed;
  uint64_t end = 0;
  return Parse(text, &parsed, &end, error);
}

// Shared by HeadlessStart and the executable's --headless.
bool HeadlessBegin(const std::string& script, bool closeAtEnd, std::string* error) {
  std::vector<Event> parsed;
  uint64_t end = 0;
  // Parsed into a local first, so a bad script leaves the current events, clock and limits
  // untouched.
  if (!Parse(script, &parsed, &end, error)) return false;
  events = std::move(parsed);
  nextEvent = 0;
  scriptEndMs = end;
  closeAtScriptEnd = closeAtEnd;
  nowMs = 0;
  // The limit counts from the script's end: one lasting 5000 ms is stopped at 605000.
  timeLimitMs = end + kGraceMs;
  active = true;
  ClockReset(kNoonTicks);
  return true;
}

// A test's player: looks at the game as virtual time passes and answers
// with input, as a person at the keyboard would.
static std::function<void(uint64_t)> ticker;

// Runs after the due events, so a ticker sees the game with the script's input for that moment
// already delivered.
static void Tick() {
  if (ticker) ticker(nowMs);
}

// HeadlessBegin sets its own limit, so a different one must be given after it.
void HeadlessSetTimeLimit(uint64_t virtualMs) { timeLimitMs = virtualMs; }

void HeadlessStop() { active = false; }

void HeadlessSetTicker(std::function<void(uint64_t nowMs)> onTick) { ticker = std::move(onTick); }

// Each poll costs 1 ms of virtual time, which is what lets a game loop that just polls for input
// or a clock tick get anywhere.
void HeadlessPoll() {
  ++nowMs;
  AudioAdvanceTo(nowMs);
  RunDueEvents();
  Tick();
}

void HeadlessWait(uint32_t milliseconds) {
  const uint64_t target = nowMs + milliseconds;
  // Events already due run first, so even a wait of 0 delivers them.
  RunDueEvents();
  while (nowMs < target) {
    // Time advances to the next event or by 10 ms, whichever is nearer. From 100, a wait of 35
    // with an event at 117 stops at 110, 117, 127 and 135, so the event runs on its exact
    // millisecond.
    uint64_t step = target;
    if (nextEvent < events.size() && events[nextEvent].at < step) step = events[nextEvent].at;
    if (step > nowMs + 10) step = nowMs + 10;
    // Makes sure that time moves on by at least 1 ms, or the loop could stand still.
    if (step <= nowMs) step = nowMs + 1;
    nowMs = step;
    AudioAdvanceTo(nowMs);
    RunDueEvents();
    Tick();
  }
}

// Jumps in one step, so events passed on the way run together with the clock already at ms, unlike
// in HeadlessWait.
void HeadlessStepTo(uint64_t ms) {
  nowMs = ms;
  AudioAdvanceTo(nowMs);
  RunDueEvents();
  Tick();
}

bool HeadlessScriptOnlyWatches(const std::string& text) {
  std::vector<Event> parsed;
  uint64_t end = 0;
  // A script that does not parse answers false; one with no events at all answers true.
  if (!Parse(text, &parsed, &end, nullptr)) return false;
  for (const Event& e : parsed)
    if (e.op != Op::Shot) return false;
  return true;
}

uint64_t HeadlessNowMs() { return nowMs; }
void HeadlessAdvance(uint32_t ms) { HeadlessWait(ms); }
void HeadlessKey(uint8_t ascii, uint8_t scan) { KeyboardPush(ascii, scan); }
void HeadlessMouseMove(int x, int y) { MouseHostMove(x * 2, y); }
void HeadlessMouseButton(int button, bool down) { MouseHostButton(button, down); }
