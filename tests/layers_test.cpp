// The game's layers run one way: the machine at the bottom, then the
// guarded allocation, graphics and input/sound, then the services, then the
// front end and the missions, then the shell. Inside the machine the rooms
// run one way too: the start-up at the top, the back ends below it, the DOS
// devices the game sees under those, and between devices and back ends one
// interface. These tests read every include under src/ so that the rules
// keep themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool Under(const std::string& path, const char* folder) { return path.rfind(folder, 0) == 0; }

// A file's layer by its folder under src/. The shared data tables and the
// global data area are below everything; the guarded allocation sits just
// above the machine, because every layer reserves its blocks through it.
int LayerOf(const std::string& path) {
  if (path == "globals.h" || Under(path, "data/") || Under(path, "platform/")) return 0;
  if (Under(path, "memory/")) return 1;
  if (Under(path, "graphics/") || Under(path, "input_sound/")) return 2;
  if (Under(path, "services/")) return 3;
  if (Under(path, "frontend/") || Under(path, "missions/")) return 4;
  if (Under(path, "shell/")) return 5;
  return 6;  // main.cpp
}

// The folder that names a file's layer: "graphics" for graphics/text.h; ""
// for globals.h, which every layer shares.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The machine's rooms. The interface is backend/backend.h (what the
// devices call) with backend/audio_backend.h (what the machine and the
// back ends tell the audio output) and backend.cpp behind them.
std::string RoomOf(const std::string& path) {
  if (!Under(path, "platform/")) return "game";
  if (Under(path, "platform/dos/")) return "devices";
  if (Under(path, "platform/backend/sdl/")) return "sdl";
  if (Under(path, "platform/backend/headless")) return "headless";
  if (Under(path, "platform/backend/")) return "interface";
  return "machine";
}

// Which rooms each room may include. A device never reaches a back end,
// a back end never another, and above the machine the game sees only the
// machine's public header and the devices.
bool RoomMayInclude(const std::string& from, const std::string& to) {
  const std::string a = RoomOf(from), b = RoomOf(to);
  if (a == b || (b == "interface" && a != "game")) return true;
  if (a == "machine") return true;
  if (a == "sdl" || a == "headless") return b == "devices";
  if (a == "game") return to == "platform/machine.h" || (b == "devices" && to != "platform/dos/devices.h");
  return false;
}

struct Include {
  std::string from, to;
  bool system = false;  // <...>
};

std::vector<Include> GameIncludes() {
  const fs::path src = fs::path(TORVANE_SOURCE_DIR) / "src";
  const std::regex line(R"re(^\s*#\s*include\s*(["<])([^">]+)[">])re");
  std::vector<Include> all;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string from = fs::relative(entry.path(), src).generic_string();
    std::ifstream in(entry.path());
    std::string text;
    std::smatch m;
    while (std::getline(in, text))
      if (std::regex_search(text, m, line)) all.push_back({from, m[2], m[1] == "<"});
  }
  return all;
}

std::vector<Include> ProjectIncludes() {
  std::vector<Include> project;
  for (const Include& i : GameIncludes())
    if (!i.system) project.push_back(i);
  return project;
}

bool IncludesHigherLayer(const Include& i) { return LayerOf(i.to) > LayerOf(i.from); }

bool IncludesSibling(const Include& i) {
  const std::string a = FolderOf(i.from), b = FolderOf(i.to);
  return LayerOf(i.to) == LayerOf(i.from) && a != b && !a.empty() && !b.empty();
}

bool CrossesRooms(const Include& i) {
  return (Under(i.from, "platform/") || Under(i.to, "platform/")) && !RoomMayInclude(i.from, i.to);
}

// What is wrong with one include ("" if nothing), for the planted cases.
std::string Fault(const Include& i) {
  if (IncludesHigherLayer(i)) return "includes a higher layer";
  if (IncludesSibling(i)) return "includes a sibling of its own layer";
  if (CrossesRooms(i)) return "crosses the machine's rooms (" + RoomOf(i.from) + " -> " + RoomOf(i.to) + ")";
  return "";
}

// A circle among the rooms that the includes draw, as "a -> b -> a"; "" if none.
std::string RoomCircle(const std::vector<Include>& includes) {
  std::map<std::string, std::set<std::string>> edges;
  for (const Include& i : includes) {
    const std::string a = RoomOf(i.from), b = RoomOf(i.to);
    if (a != b) edges[a].insert(b);
  }
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<std::string> path;
  std::string found;
  std::function<void(const std::string&)> visit = [&](const std::string& room) {
    state[room] = 1;
    path.push_back(room);
    for (const std::string& next : edges[room]) {
      if (!found.empty()) break;
      if (state[next] == 1) {
        for (auto at = std::find(path.begin(), path.end(), next); at != path.end(); ++at)
          found += *at + " -> ";
        found += next;
      } else if (state[next] == 0) {
        visit(next);
      }
    }
    path.pop_back();
    state[room] = 2;
  };
  for (const auto& [room, targets] : edges)
    if (found.empty() && state[room] == 0) visit(room);
  return found;
}

// missions/scud/scud.h -> "scud"; anything not inside a kind's folder -> "".
std::string KindFolderOf(const std::string& path) {
  const std::regex kind(R"(^missions/([a-z]+)/)");
  std::smatch m;
  return std::regex_search(path, m, kind) ? std::string(m[1]) : std::string();
}

}  // namespace

TEST(Layers, NoFileIncludesAHigherLayer) {
  const std::vector<Include> includes = ProjectIncludes();
  ASSERT_GT(includes.size(), 100u) << "the sources were not found";
  for (const Include& i : includes)
    EXPECT_FALSE(IncludesHigherLayer(i)) << i.from << " includes " << i.to;
}

TEST(Layers, NoFileIncludesASiblingOfItsOwnLayer) {
  for (const Include& i : ProjectIncludes())
    EXPECT_FALSE(IncludesSibling(i)) << i.from << " includes " << i.to;
}

TEST(Layers, TheMachinesRoomsIncludeOnlyWhatTheyMay) {
  for (const Include& i : ProjectIncludes())
    EXPECT_FALSE(CrossesRooms(i)) << i.from << " (" << RoomOf(i.from) << ") includes " << i.to
                                  << " (" << RoomOf(i.to) << ")";
}

TEST(Layers, TheMachinesRoomsDrawNoCircle) {
  EXPECT_EQ(RoomCircle(ProjectIncludes()), "");
}

// The checks themselves, on includes planted where each rule forbids them
// (the first is the circle the machine once had through its start-up).
TEST(Layers, PlantedIncludesAreCaught) {
  const struct {
    Include include;
    const char* fault;
  } cases[] = {
      {{"platform/dos/dosclock.cpp", "platform/machine_internal.h"}, "crosses the machine's rooms (devices -> machine)"},
      {{"platform/dos/keyboard.cpp", "platform/backend/headless.h"}, "crosses the machine's rooms (devices -> headless)"},
      {{"platform/backend/headless.cpp", "platform/backend/sdl/window.h"}, "crosses the machine's rooms (headless -> sdl)"},
      {{"platform/backend/sdl/window.cpp", "platform/machine.h"}, "crosses the machine's rooms (sdl -> machine)"},
      {{"graphics/text.cpp", "platform/backend/backend.h"}, "crosses the machine's rooms (game -> interface)"},
      {{"shell/story.cpp", "platform/dos/devices.h"}, "crosses the machine's rooms (game -> devices)"},
      {{"graphics/images.cpp", "input_sound/sound.h"}, "includes a sibling of its own layer"},
      {{"platform/dos/video.cpp", "data/data_index.h"}, "includes a sibling of its own layer"},
      {{"memory/allocation.cpp", "services/exit.h"}, "includes a higher layer"},
      {{"platform/dos/keyboard.cpp", "platform/backend/backend.h"}, ""},
      {{"platform/backend/headless.cpp", "platform/dos/keyboard.h"}, ""},
      {{"platform/machine.cpp", "platform/backend/sdl/window.h"}, ""},
      {{"graphics/images.cpp", "globals.h"}, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Fault(c.include), c.fault) << c.include.from << " includes " << c.include.to;
  EXPECT_EQ(RoomCircle({{"platform/machine.cpp", "platform/dos/dosclock.h"},
                        {"platform/dos/dosclock.cpp", "platform/machine_internal.h"}}),
            "devices -> machine -> devices");
  EXPECT_EQ(RoomCircle({{"platform/machine.cpp", "platform/dos/dosclock.h"},
                        {"platform/dos/dosclock.cpp", "platform/backend/backend.h"}}),
            "");
}

// SDL stays in the SDL back end, X11 in the window's part of its own (so
// that a build without X11 leaves out only that file) and AdPlug's FM chip
// in the sound devices.
TEST(Layers, HostLibrariesStayInTheirRooms) {
  for (const Include& i : GameIncludes()) {
    if (!i.system) continue;
    const std::string what = i.from + " includes <" + i.to + ">";
    if (Under(i.to, "SDL")) {
      EXPECT_TRUE(Under(i.from, "platform/backend/sdl/")) << what;
    }
    if (Under(i.to, "X11/") || i.to == "SDL_syswm.h") {
      EXPECT_EQ(i.from, "platform/backend/sdl/window_x11.cpp") << what;
    }
    if (Under(i.to, "adplug/")) {
      EXPECT_TRUE(Under(i.from, "platform/dos/")) << what;
    }
  }
}

// Outside a kind's own folder only its public header (the entry and what
// the briefing shows) and its data header (the numbers the data set
// shares) may be included; the rest is the mission's own business.
TEST(Layers, MissionsAreReachedOnlyThroughTheirPublicHeaders) {
  for (const Include& i : ProjectIncludes()) {
    const std::string kind = KindFolderOf(i.to);
    if (kind.empty() || KindFolderOf(i.from) == kind) continue;
    const bool open = i.to == "missions/" + kind + "/" + kind + ".h" ||
                      i.to == "missions/" + kind + "/" + kind + "_data.h";
    EXPECT_TRUE(open) << i.from << " reaches into " << i.to;
    if (open) {
      EXPECT_EQ(i.from.rfind("missions/", 0), 0u)
          << i.from << " names a mission kind: go through missions/mission_kind.h";
    }
  }
}
