// torvane.cfg, read at start and written back at the end of a run.
#include "platform/config.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/dos/directory.h"
#include "platform/dos/dosfile.h"
#include "platform/dos/output_file.h"

namespace {

// Far more than any hand-edited settings file: anything bigger is not one.
constexpr size_t kMaxConfigBytes = 64 * 1024;

// What SplitLine finds in one raw line. For an "x = y" line, valueStart and valueEnd are offsets
// into the untrimmed text, so that ConfigUpdateText can swap the value and leave every other
// character of the line alone.
struct Line {
  std::string key, value, tail;  // tail: the value's trailing comment
  size_t valueStart = 0, valueEnd = 0;
  bool active = false;   // "key = value"
  bool comment = false;  // "# ..." or blank
};

std::string InQuotes(const std::string& s, size_t shown = 60) { return '\'' + Quoted(s, shown) + '\''; }

// The carriage return counts as blank, so lines from a file with CR LF endings give the same keys
// and values. A string of nothing but blanks comes back empty.
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

bool KeyChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.';
}

// One line of the file; false when it is neither a comment, a blank nor
// "key = value".
bool SplitLine(const std::string& raw, Line* line) {
  *line = Line{};
  // The trimmed copy serves just to spot blanks and comments, so a comment may be indented. The
  // offsets below must come from raw.
  const std::string t = Trim(raw);
  if (t.empty() || t[0] == '#') {
    line->comment = true;
    return true;
  }
  // The first '=' divides the line, so a value may itself hold one: "a = b=c" gives the value
  // "b=c".
  const size_t eq = raw.find('=');
  if (eq == std::string::npos) return false;
  line->key = Trim(raw.substr(0, eq));
  if (line->key.empty()) return false;
  // A blank inside the key fails here: "full screen = yes" is refused as a line, not taken as an
  // unknown key, and ConfigParse then counts the text as damaged.
  for (char c : line->key) {
    if (!KeyChar(c)) return false;
  }
  // "value   # why" keeps its comment apart from the value.
  size_t end = raw.size();
  // A '#' opens a comment just after a space or tab, so "a#b" stays whole. Looking back at raw[i -
  // 1] is within bounds because i starts behind the '='.
  for (size_t i = eq + 1; i < raw.size(); ++i) {
    if (raw[i] == '#' && (raw[i - 1] == ' ' || raw[i - 1] == '\t')) {
      end = i;
      break;
    }
  }
  // In "window = 960x720  # big" the '=' is at 7 and the '#' at 18, so the value runs from 9 up to
  // 16. With nothing before the '#', start meets end and the value is empty.
  size_t start = eq + 1;
  while (start < end && (raw[start] == ' ' || raw[start] == '\t')) ++start;
  // The blanks cut off here, a carriage return among them, lie behind valueEnd and so survive when
  // ConfigUpdateText rewrites the line.
  size_t stop = end;
  while (stop > start && (raw[stop - 1] == ' ' || raw[stop - 1] == '\t' || raw[stop - 1] == '\r')) --stop;
  line->value = raw.substr(start, stop - start);
  line->valueStart = start;
  line->valueEnd = stop;
  line->active = true;
  return true;
}

// A newline ends a line and does not open another: "a\nb\n" gives two lines, not three, and empty
// text gives none. ConfigUpdateText therefore has to note separately whether the last line had its
// newline.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t nl = text.find('\n', at);
    if (nl == std::string::npos) {
      lines.push_back(text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, nl - at));
    at = nl + 1;
  }
  return lines;
}

bool ParseSize(const std::string& v, int* w, int* h) {
  const size_t x = v.find_first_of("xX");
  // One to five characters on either side of the x. Together with the digit check below, this
  // keeps std::stoi from throwing: it sees at most 99999.
  if (x == std::string::npos || x == 0 || x > 5 || v.size() - x - 1 == 0 || v.size() - x - 1 > 5) return false;
  // Every character but the first x must be a digit, which refuses signs, blanks and a second x,
  // as in "320x2x0".
  for (size_t i = 0; i < v.size(); ++i) {
    if (i != x && (v[i] < '0' || v[i] > '9')) return false;
  }
  *w = std::stoi(v.substr(0, x));
  *h = std::stoi(v.substr(x + 1));
  // 320 x 200 is one whole picture in the integer and square modes.
  return *w >= 320 && *w <= 16384 && *h >= 200 && *h <= 16384;
}

// The words are matched in lower case as they stand, so "Yes" is a bad value. On false *on keeps
// what it held.
bool ParseYesNo(const std::string& v, bool* on) {
  if (v == "yes" || v == "true" || v == "on" || v == "1") *on = true;
  else if (v == "no" || v == "false" || v == "off" || v == "0") *on = false;
  else return false;
  return true;
}

// Known keys: what one sets, and the complaint for a bad value.
bool ApplyKey(const std::string& key, const std::string& value, PlatformSettings* s, std::string* bad) {
  // The result tells whether the key is known, not whether the value was good: a bad value still
  // returns true, with *bad filled in. ConfigParse needs the two apart, since an unknown key is
  // ignored while a bad value brings back the default.
  if (key == "fullscreen") {
    if (!ParseYesNo(value, &s->fullscreen)) *bad = "fullscreen takes yes or no";
  } else if (key == "window") {
    int w = 0, h = 0;
    // Both sides are parsed into locals first, so a bad size cannot leave a new width beside an
    // old height.
    if (ParseSize(value, &w, &h)) {
      s->windowWidth = w;
      s->windowHeight = h;
    } else {
      *bad = "window takes WIDTHxHEIGHT, at least 320x200";
    }
  } else if (key == "renderer") {
    if (value == "auto") s->renderer = WindowRenderer::Auto;
    else if (value == "gpu") s->renderer = WindowRenderer::Gpu;
    else if (value == "software") s->renderer = WindowRenderer::Software;
    else *bad = "renderer takes auto, gpu or software";
  } else if (key == "opl") {
    if (!OplCoreFromName(value.c_str(), &s->opl)) *bad = "opl takes dosbox, nuked or mame";
  } else if (key == "record") {
    if (!ParseYesNo(value, &s->record)) *bad = "record takes yes or no";
  } else if (key == "scaling") {
    if (!ScalingModeFromName(value.c_str(), &s->scaling)) *bad = "scaling takes vga, integer or square";
  } else if (key == "pointer_speed") {
    if (!PointerSpeedFromText(value, &s->pad.pointerSpeed)) *bad = "pointer_speed takes 0.1 to 10";
  } else if (key == "dead_zone") {
    if (!DeadZoneFromText(value, &s->pad.deadZone)) *bad = "dead_zone takes 0 to 90";
  } else {
    return false;
  }
  return true;
}

}  // namespace

std::string ConfigValueOfFullscreen(bool on) { return on ? "yes" : "no"; }

// The form ParseSize reads back: 960 and 720 give "960x720".
std::string ConfigValueOfWindow(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

std::string ConfigDefaultText() {
  // Most defaults shown in the text are taken from this object and follow PlatformSettings by
  // themselves. Those for renderer and record are written out in the text, so a change of either
  // default must be made there too.
  const PlatformSettings d;
  return "# Torvane's own settings, read at every start: one \"key = value\" a line.\n"
         "# Take the # away from a key's line to change its setting for good.\n"
         "# An option on the command line holds for one run and wins over this file.\n"
         "# Full screen and the window's size are written back here when Torvane\n"
         "# ends; comments and the order of the lines are kept.\n"
         "\n"
         "# Start in full screen: yes or no (Alt+Enter switches while playing).\n"
         "# fullscreen = " + ConfigValueOfFullscreen(d.fullscreen) + "\n"
         "\n"
         "# The window's size in pixels, WIDTHxHEIGHT (--scale=N for one run).\n"
         "# window = " + ConfigValueOfWindow(d.windowWidth, d.windowHeight) + "\n"
         "\n"
         "# How the picture reaches the screen: auto, gpu (SDL's renderer) or\n"
         "# software (auto picks gpu where OpenGL runs on one).\n"
         "# renderer = auto\n"
         "\n"
         "# The FM chip's emulation: dosbox, nuked (the most exact, four times the\n"
         "# work) or mame.\n"
         "# opl = " + OplCoreName(d.opl) + "\n"
         "\n"
         "# Keep each game played in the window as a recording in\n"
         "# ~/.local/state/torvane (the newest 10): yes or no (--no-record for one run).\n"
         "# record = yes\n"
         "\n"
         "# How the picture fills the window and the screen: vga (the 4:3 shape of\n"
         "# a monitor), integer (whole blocks, no blending) or square (whole\n"
         "# multiples of 320 x 200).\n"
         "# scaling = " + ScalingModeName(d.scaling) + "\n"
         "\n"
         "# A game controller's left stick: its top speed in screen widths a second\n"
         "# (0.1 to 10), and the share of its travel around the centre that does\n"
         "# nothing, in per cent (0 to 90).\n"
         "# pointer_speed = " + PointerSpeedText(d.pad.pointerSpeed) + "\n"
         "# dead_zone = " + DeadZoneText(d.pad.deadZone) + "\n";
}

ConfigText ConfigParse(const std::string& text) {
  ConfigText out;
  // Taken as unsigned, so that UTF-8 bytes above 127 pass; as signed char they would be negative
  // and fail the test against 32. One bad byte ends the parse with the defaults still in
  // out.settings.
  for (unsigned char c : text) {
    if ((c < 32 && c != '\n' && c != '\r' && c != '\t') || c == 127) {
      out.damaged = true;
      out.complaints.push_back("holds bytes that are not text; not read, and left as it is");
      return out;
    }
  }
  const std::vector<std::string> lines = SplitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string where = "line " + std::to_string(i + 1) + ": ";
    Line line;
    if (!SplitLine(lines[i], &line)) {
      out.damaged = true;
      // The loop goes on after a damaged line, so one run reports all the lines that need mending.
      out.complaints.push_back(where + "not \"key = value\": " + InQuotes(Trim(lines[i])) +
                               "; the file is left as it is");
      continue;
    }
    if (!line.active) continue;
    std::string bad;
    // Keys are applied to a copy, and the copy is taken over only when the value was good.
    // Whatever a failed parse leaves in it is dropped.
    PlatformSettings trial = out.settings;
    if (!ApplyKey(line.key, line.value, &trial, &bad)) {
      // An unknown key is a complaint but not damage, so the file can still be rewritten and the
      // line stays in it.
      out.complaints.push_back(where + "unknown key " + InQuotes(line.key) + ", ignored");
    } else if (!bad.empty()) {
      out.complaints.push_back(where + "bad value " + InQuotes(line.value) + ": " + bad +
                               "; the default is used");
      // A bad line counts as no line: the default, not what came before.
      const PlatformSettings d;
      // Each key of ApplyKey needs its line in this list; without one, an earlier good line would
      // still count. With it, "record = no" followed by "record = maybe" ends at the default, yes.
      if (line.key == "fullscreen") out.settings.fullscreen = d.fullscreen;
      if (line.key == "window") {
        out.settings.windowWidth = d.windowWidth;
        out.settings.windowHeight = d.windowHeight;
      }
      if (line.key == "renderer") out.settings.renderer = d.renderer;
      if (line.key == "opl") out.settings.opl = d.opl;
      if (line.key == "record") out.settings.record = d.record;
      if (line.key == "scaling") out.settings.scaling = d.scaling;
      if (line.key == "pointer_speed") out.settings.pad.pointerSpeed = d.pad.pointerSpeed;
      if (line.key == "dead_zone") out.settings.pad.deadZone = d.pad.deadZone;
    } else {
      // Later lines build on earlier ones, so of two good lines for the same key the last one
      // wins.
      out.settings = trial;
    }
  }
  return out;
}

std::string ConfigUpdateText(const std::string& text, const ConfigChanges& changes) {
  std::vector<std::string> lines = SplitLines(text);
  const bool endedWithNewline = text.empty() || text.back() == '\n';
  for (const auto& [key, value] : changes) {
    int active = -1, commented = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
      Line line;
      if (!SplitLine(lines[i], &line)) continue;
      if (line.active && line.key == key) active = static_cast<int>(i);
      if (line.comment) {
        // "# key = value", as the first start writes it.
        const std::string t = Trim(lines[i]);
        Line inner;
        // With the '#' taken off, the rest is split like any line, so prose that does not read as
        // "key = value" is passed over. The size test comes first because substr(1) on a blank
        // line would throw.
        if (t.size() > 1 && SplitLine(t.substr(1), &inner) && inner.active && inner.key == key) {
          commented = static_cast<int>(i);
        }
      }
    }
    if (active >= 0) {
      Line line;
      SplitLine(lines[active], &line);
      std::string& raw = lines[active];
      // "key = # why" had no value: keep its comment a comment.
      const std::string tail = raw.substr(line.valueEnd);
      // With "window = 960x720  # big" and the new value 1280x800, the first 9 characters and the
      // tail "  # big" are kept, giving "window = 1280x800  # big".
      raw = raw.substr(0, line.valueStart) + value + (!tail.empty() && tail[0] == '#' ? " " : "") + tail;
    } else if (commented >= 0) {
      // Goes below the commented default, so the explanation above it still belongs to the setting
      // and the default stays readable.
      lines.insert(lines.begin() + commented + 1, key + " = " + value);
    } else {
      lines.push_back(key + " = " + value);
    }
  }
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    out += lines[i];
    // With no changes the text comes back byte for byte, a missing last newline included. With any
    // change the last line gets one.
    if (i + 1 < lines.size() || endedWithNewline || !changes.empty()) out += '\n';
  }
  return out;
}

ConfigFileState ConfigReadFile(const std::string& path, std::string* text, std::string* why) {
  text->clear();
  // Non-blocking, so that a FIFO cannot hold the start.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    struct stat st;
    // A link whose target is gone also fails with ENOENT, but lstat finds the link itself. It then
    // counts as Unusable, not Missing, so ConfigLoad does not write a first file through it.
    if (errno == ENOENT && lstat(path.c_str(), &st) != 0) return ConfigFileState::Missing;
    *why = std::strerror(errno);
    return ConfigFileState::Unusable;
  }
  struct stat st;
  // The open descriptor is asked, not the path, so the file checked is the one that is read. A
  // folder opens for reading without complaint and is turned away here.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    *why = "not a regular file";
    return ConfigFileState::Unusable;
  }
  // Exactly 64 KiB still passes. This spares reading a file that is plainly too big; the loop
  // checks again.
  if (static_cast<size_t>(st.st_size) > kMaxConfigBytes) {
    close(fd);
    *why = "too large for a settings file";
    return ConfigFileState::Unusable;
  }
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *why = std::strerror(errno);
      close(fd);
      return ConfigFileState::Unusable;
    }
    if (n == 0) break;
    text->append(buffer, static_cast<size_t>(n));
    // The size from fstat may be out of date if the file grows while it is read, so the bytes
    // actually received are counted as well. On this way out *text holds part of the file, and
    // callers must go by the state alone.
    if (text->size() > kMaxConfigBytes) {
      close(fd);
      *why = "too large for a settings file";
      return ConfigFileState::Unusable;
    }
  }
  close(fd);
  return ConfigFileState::Read;
}

bool ConfigWriteFile(const std::string& path, const std::string& text, std::string* why) {
  const size_t slash = path.rfind('/');
  // No folder is made for a bare file name, which has no slash, or for a file directly under the
  // root, where the slash is at 0.
  if (slash != std::string::npos && slash > 0 && !FoldersMake(path.substr(0, slash))) {
    *why = "cannot make its folder";
    return false;
  }
  // The file run-time's rewrite: a new file renamed over the old only when
  // complete, a link's target replaced, a read-only file left alone.
  FileSetChecking(false);
  DosFile f;
  bool ok = FileRewrite(f, path);
  if (ok) {
    ok = FileWrite(f, text.data(), static_cast<uint32_t>(text.size()));
    // FileClose stands first so that a failed write cannot skip it through the &&. A failure of
    // either one makes the whole write fail.
    ok = FileClose(f) && ok;
  }
  // Fetched before checking is turned back on, and kept, since the reason is worked out
  // afterwards.
  const int code = IoResult();
  FileSetChecking(true);
  if (!ok) {
    *why = code == kIoAccessDenied ? "not a file that may be replaced" : "the write failed";
  }
  return ok;
}

PlatformSettings ConfigLoad(const std::string& path, std::vector<std::string>* complaints) {
  std::string text, why;
  const std::string shown = InQuotes(path, 200);
  switch (ConfigReadFile(path, &text, &why)) {
    case ConfigFileState::Missing:
      // A failed write costs the player only a complaint; the run goes ahead with defaults either
      // way.
      if (!ConfigWriteFile(path, ConfigDefaultText(), &why)) {
        complaints->push_back("cannot write the settings file " + shown + " (" + why + ")");
      }
      return {};
    case ConfigFileState::Unusable:
      complaints->push_back("settings file " + shown + " not read (" + why +
                            "); defaults used, the file left as it is");
      return {};
    case ConfigFileState::Read:
      break;
  }
  const ConfigText parsed = ConfigParse(text);
  for (const std::string& complaint : parsed.complaints) complaints->push_back(shown + " " + complaint);
  // One damaged line throws away the good ones too: the run uses either what the file says or the
  // plain defaults. An empty file is not damaged and gives the defaults without a complaint.
  return parsed.damaged ? PlatformSettings{} : parsed.settings;
}

bool ConfigSave(const std::string& path, const ConfigChanges& changes, std::string* complaint) {
  std::string text, why;
  const std::string shown = InQuotes(path, 200);
  // Read again: the player may have edited it while the game ran.
  const ConfigFileState state = ConfigReadFile(path, &text, &why);
  // Starting from the default text puts each change under its own commented key, as if the first
  // start had written the file.
  if (state == ConfigFileState::Missing) text = ConfigDefaultText();
  // The state is tested before the text, which may be incomplete when the file was unusable. Bad
  // values and unknown keys do not stop the save; only damage does.
  if (state == ConfigFileState::Unusable || ConfigParse(text).damaged) {
    *complaint = "settings file " + shown + " left as it is (" +
                 (state == ConfigFileState::Unusable ? why : std::string("not a settings file")) +
                 "); the window's size and full screen were not kept";
    return false;
  }
  if (!ConfigWriteFile(path, ConfigUpdateText(text, changes), &why)) {
    *complaint = "settings file " + shown + " not written (" + why + "); it is as it was";
    return false;
  }
  return true;
}
