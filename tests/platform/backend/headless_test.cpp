// The headless machine end to end: a small program driven by a script,
// its screenshots, the end of the script, malformed scripts, and the real
// executable's options.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/dos/dosclock.h"
#include "platform/backend/headless.h"
#include "platform/dos/keyboard.h"
#include "platform/machine.h"
#include "platform/dos/mouse.h"
#include "platform/dos/video.h"
#include "support/game_dir.h"

namespace {

// Reads back an 8-bit RGB PNG as written for shots (one IDAT, no filter).
bool ReadPng(const std::string& path, std::vector<uint8_t>* rgb, int* w, int* h) {
  const std::string file = ReadWholeFile(path);
  if (file.size() < 8 || file.compare(1, 3, "PNG") != 0) return false;
  std::string packed;
  size_t at = 8;
  auto u32 = [&](size_t p) {
    return static_cast<uint32_t>(static_cast<uint8_t>(file[p]) << 24 | static_cast<uint8_t>(file[p + 1]) << 16 |
                                 static_cast<uint8_t>(file[p + 2]) << 8 | static_cast<uint8_t>(file[p + 3]));
  };
  while (at + 12 <= file.size()) {
    const uint32_t length = u32(at);
    const std::string type = file.substr(at + 4, 4);
    if (type == "IHDR") {
      *w = static_cast<int>(u32(at + 8));
      *h = static_cast<int>(u32(at + 12));
    } else if (type == "IDAT") {
      packed += file.substr(at + 8, length);
    }
    at += 12 + length;
  }
  std::vector<uint8_t> raw(static_cast<size_t>(*h) * (*w * 3 + 1));
  uLongf size = raw.size();
  if (uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(packed.data()), packed.size()) != Z_OK) {
    return false;
  }
  rgb->clear();
  for (int y = 0; y < *h; ++y) {
    const uint8_t* row = &raw[static_cast<size_t>(y) * (*w * 3 + 1) + 1];
    rgb->insert(rgb->end(), row, row + *w * 3);
  }
  return true;
}

// Paints a square under the pointer, red, or green while the left button
// is held; Esc ends it.
void SquarePainter() {
  BiosSetMode(0x13);
  PortOut(0x3C8, 1);
  for (uint8_t v : {63, 0, 0, 0, 63, 0}) PortOut(0x3C9, v);
  for (;;) {
    MouseRegs r{3, 0, 0, 0};
    MouseInt33(r);
    const int x = r.cx / 2, y = r.dx;
    for (int dy = 0; dy < 4 && y + dy < 200; ++dy) {
      for (int dx = 0; dx < 4 && x + dx < 320; ++dx) {
        VideoMemory()[(y + dy) * 320 + x + dx] = static_cast<uint8_t>(1 + (r.bx & 1));
      }
    }
    if (BiosKeyWaiting() && (BiosReadKey() & 0xFF) == 27) return;
    DosDelay(10);
  }
}

class Headless : public GameDirTest {};

const char kPainterScript[] =
    "# paint, then press and paint again\n"
    "move 100 50\n"
    "wait 100\n"
    "shot a.png\n"
    "move 200 150\n"
    "press left\n"
    "wait 100\n"
    "shot b.png\n"
    "release left\n"
    "key Esc\n"
    "wait 1000\n";

TEST_F(Headless, ScriptDrivesAProgramAndTakesShots) {
  Restart(HeadlessOptions{kPainterScript, "", -1, 0});
  EXPECT_EQ(MachineRun(SquarePainter), 0);
  EXPECT_LT(HeadlessNowMs(), 1000u);  // Esc ended it, not the script

  std::vector<uint8_t> a, b;
  int w = 0, h = 0;
  ASSERT_TRUE(ReadPng(PathOf("a.png"), &a, &w, &h));
  ASSERT_EQ(w, 320);
  ASSERT_EQ(h, 200);
  auto pixel = [](const std::vector<uint8_t>& rgb, int x, int y) {
    const uint8_t* p = &rgb[(y * 320 + x) * 3];
    return p[0] << 16 | p[1] << 8 | p[2];
  };
  EXPECT_EQ(pixel(a, 101, 51), 0xFF0000);
  EXPECT_EQ(pixel(a, 201, 151), 0x000000);
  ASSERT_TRUE(ReadPng(PathOf("b.png"), &b, &w, &h));
  EXPECT_EQ(pixel(b, 101, 51), 0xFF0000);
  EXPECT_EQ(pixel(b, 201, 151), 0x00FF00);
}

// The same script gives the same pictures, byte for byte.
TEST_F(Headless, RunsAreDeterministic) {
  Restart(HeadlessOptions{kPainterScript, "", -1, 0});
  MachineRun(SquarePainter);
  const std::string first = ReadWholeFile(PathOf("b.png"));
  Restart(HeadlessOptions{kPainterScript, "", -1, 0});
  MachineRun(SquarePainter);
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(ReadWholeFile(PathOf("b.png")), first);
}

// When the script runs out, the program is told as if its window closed.
TEST_F(Headless, ScriptEndCallsTheCloseHandler) {
  Restart(HeadlessOptions{"wait 250\n", "", -1, 0});
  MachineSetCloseHandler([] { MachineExit(7); });
  EXPECT_EQ(MachineRun([] {
              for (;;) BiosTickCount();
            }),
            7);
  EXPECT_EQ(HeadlessNowMs(), 250u);
}

TEST_F(Headless, MalformedLinesAreRejectedByNumber) {
  const char* kBad[] = {"move 320 10", "move 5",   "click up",  "press",
                        "key Foo",     "key",      "wait -5",   "wait soon",
                        "jump 3",      "type",     "shot",      "key F11x"};
  for (const char* line : kBad) {
    std::string error;
    EXPECT_FALSE(HeadlessCheckScript(std::string("# first\n\nwait 10\n") + line + "\nwait 5\n", &error))
        << line;
    EXPECT_NE(error.find("line 4"), std::string::npos) << line << ": " << error;
  }
  std::string error;
  EXPECT_TRUE(HeadlessCheckScript("  # note\nwait 0\nclick middle\nkey Alt-X\nkey F10\ntype a b\n", &error))
      << error;
}

// The executable: --help, a bad option and a bad script end at once,
// before the game has printed anything.
TEST_F(Headless, ExecutableOptions) {
  std::string out;
  EXPECT_EQ(RunTorvane({"--help"}, "", &out, Dir()), 0);
  for (const char* option : {"--headless", "--script=", "--audio-out=", "--sound=", "--heap=", "--fullscreen",
                             "--opl=", "--renderer=", "--scaling=", "--controller=", "--pointer-speed=",
                             "--dead-zone="}) {
    EXPECT_NE(out.find(option), std::string::npos) << option;
  }
  for (const char* bad : {"--bogus", "--opl=opl4", "--renderer=vulkan", "--opl=", "--scaling=huge",
                          "--scaling=", "--controller=maybe", "--pointer-speed=0", "--pointer-speed=11",
                          "--pointer-speed=1e3", "--pointer-speed=.5", "--dead-zone=95", "--dead-zone=-5"}) {
    EXPECT_EQ(RunTorvane({bad}, "", &out, Dir()), 2) << bad;
    EXPECT_EQ(out, "") << bad;
  }
  EXPECT_EQ(RunTorvane({}, "wait 10\nclick nowhere\n", &out, Dir()), 2);
  EXPECT_EQ(out, "");
}

// What the player typed comes back in the message quoted: a terminal's
// escape sequence in an option or a file name is shown, never obeyed.
TEST_F(Headless, CommandLineMessagesQuoteWhatWasTyped) {
  const std::string err = Dir() + "/err.txt";
  for (const char* arg : {"--\x1b[2Jbogus", "--audio-out=/no/such/\x1b]0;title\x07.wav"}) {
    const std::string command = std::string("cd '") + Dir() + "' && '" + TORVANE_BINARY + "' $'" +
                                arg + "' --sound=blaster 2>'" + err + "' >/dev/null";
    const int status = std::system(("bash -c \"" + command + "\"").c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2) << arg;
    const std::string message = ReadWholeFile(err);
    EXPECT_NE(message.find("\\x1B"), std::string::npos) << message;
    EXPECT_EQ(message.find('\x1b'), std::string::npos) << "an escape reached the terminal";
    EXPECT_EQ(message.find('\x07'), std::string::npos);
  }
}

// Files named on the command line that cannot be used end the program the
// same way as a bad option: code 2, before the game has printed or written
// anything of its own.
TEST_F(Headless, UnusableFilesEndBeforeTheGameStarts) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  const std::string missing = Dir() + "/no such dir/x";
  const Case kCases[] = {
      {"unreadable script", {"--script=" + missing + ".script"}},
      {"unwritable audio file", {"--audio-out=" + missing + ".wav", "--sound=blaster"}},
  };
  for (const Case& c : kCases) {
    std::string out = "untouched";
    EXPECT_EQ(RunTorvane(c.args, "", &out, Dir()), 2) << c.name;
    EXPECT_EQ(out, "") << c.name;
    EXPECT_FALSE(std::filesystem::exists(Dir() + "/TRV.SAV")) << c.name << ": the game ran";
  }
  std::string help, shortHelp;
  EXPECT_EQ(RunTorvane({"--help"}, "", &help, Dir()), 0);
  EXPECT_EQ(RunTorvane({"-h"}, "", &shortHelp, Dir()), 0);
  EXPECT_EQ(shortHelp, help);
}

// Text-mode messages reach a pipe as plain text, without colour codes.
TEST_F(Headless, TextGoesToAPipePlain) {
  std::string out;
  EXPECT_EQ(RunTorvane({"--sound=none"}, "wait 500\n", &out, Dir()), 0);
  EXPECT_FALSE(out.empty());
  EXPECT_EQ(out.find('\x1b'), std::string::npos) << out;
}

// A script is a regular file of a script's size: a device that never ends,
// a directory or a FIFO nobody writes to are refused at once, by the
// executable too, instead of read without end, taken as empty or waited on.
TEST_F(Headless, OnlyRegularScriptFilesOfAScriptsSizeAreRead) {
  std::filesystem::create_directory("dir.script");
  ASSERT_EQ(mkfifo("fifo.script", 0644), 0);
  std::ofstream("big.script", std::ios::binary) << std::string(5 << 20, '#');
  std::ofstream("good.script", std::ios::binary) << "wait 10\n";
  struct Case {
    const char* path;
    bool read;
  } cases[] = {{"/dev/zero", false}, {"dir.script", false}, {"fifo.script", false},
               {"big.script", false}, {"missing.script", false}, {"good.script", true}};
  for (const Case& c : cases) {
    std::string text, why;
    EXPECT_EQ(HeadlessReadScript(c.path, &text, &why), c.read) << c.path;
    if (c.read) EXPECT_EQ(text, "wait 10\n");
    else EXPECT_NE(why.find(c.path), std::string::npos) << why;
  }
  for (const char* path : {"/dev/zero", "dir.script", "fifo.script"}) {
    EXPECT_EQ(RunTorvane({std::string("--script=") + path}, "", nullptr, Dir(), 30), 2) << path;
  }
}

// An error quotes its line shortened and with control characters escaped,
// so that a long or hostile line neither floods nor drives the terminal.
TEST_F(Headless, ErrorsQuoteTheLineShortAndEscaped) {
  struct Case {
    const char* name;
    std::string line;
    std::string shown;
  } cases[] = {
      {"escape sequence", "jump \x1b]0;owned\x07\x1b[2J", "jump \\x1B]0;owned\\x07\\x1B[2J"},
      {"long line", "key " + std::string(2 << 20, 'x'), "key " + std::string(56, 'x') + "..."},
      {"bytes above ASCII", "jump \xc3\xa9\x9b", "jump \\xC3\\xA9\\x9B"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(HeadlessCheckScript("wait 1\n" + c.line + "\n", &error)) << c.name;
    EXPECT_LT(error.size(), 200u) << c.name;
    EXPECT_NE(error.find(c.shown), std::string::npos) << c.name << ": " << error;
    for (char ch : error) EXPECT_TRUE(ch >= 32 && ch < 127) << c.name << ": byte " << int(uint8_t(ch));
  }
}

}  // namespace
