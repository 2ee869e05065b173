#include "shell/player_bot.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "data/sprite_tables.h"
#include "frontend/menu_layout.h"
#include "graphics/sprites.h"
#include "missions/combat/combat_data.h"
#include "data/missions.h"
#include "missions/mission_kind.h"
#include "missions/scud/scud_data.h"
#include "missions/tank/tank_data.h"
#include "missions/tomahawk/tomahawk_data.h"
#include "platform/backend/headless.h"
#include "platform/dos/devices.h"
#include "platform/dos/dosclock.h"
#include "platform/dos/video.h"
#include "platform/machine.h"
#include "support/game_dir.h"

namespace {

// A person needs a moment to see what a new screen or a new sniper wants.
constexpr uint64_t kReactionMs = 200;
constexpr uint64_t kHoldMs = 60;       // a click, pressed to released
constexpr uint64_t kClickEveryMs = 500;  // a screen that did not answer
constexpr uint64_t kTypeEveryMs = 80;
// A paced frame has done its work this long after the clock's tick.
constexpr uint64_t kFrameSettledMs = 10;
// Frames before a new Scud or aircraft is noticed.
constexpr int kScudReactionFrames = 3;
// The longest mission takes a few minutes.
constexpr uint64_t kStuckMs = 15 * 60 * 1000;
// A fingerprint matches when this share of its samples agree.
constexpr int kMatchPercent = 85;
// A sprite is taken for seen when no more than this share of its pixels
// differ: something may fly in front of it.
constexpr int kMissPercent = 20;

uint8_t At(const uint8_t* v, int x, int y) { return v[y * 320 + x]; }

bool FramedBoxAt(const uint8_t* v, int x1, int y1, int x2, int y2) {
  return At(v, x1 - 3, y1 - 3) == 28 && At(v, x1 - 2, y1 - 2) == 26 &&
         At(v, x1 - 1, y1 - 1) == 24 && At(v, x1, y1) == 22 && At(v, x2 + 3, y1 - 3) == 28 &&
         At(v, x1 - 3, y2 + 3) == 28 && At(v, x2, y2) == 22;
}

// The lost mission's box is the taller one; the shorter one's corners lie
// inside it, so it is looked for first.
bool TallyUp(const uint8_t* v, bool* lost) {
  *lost = FramedBoxAt(v, 40, 60, 280, 144);
  return *lost || FramedBoxAt(v, 40, 60, 280, 132);
}

bool SaveBoxUp(const uint8_t* v) { return FramedBoxAt(v, 90, 150, 230, 160); }

bool PauseBoxUp(const uint8_t* v) {
  return At(v, 60, 60) == 27 && At(v, 61, 61) == 26 && At(v, 62, 62) == 25 &&
         At(v, 63, 63) == 23 && At(v, 259, 109) == 27 && At(v, 256, 106) == 23;
}

bool NameEntryUp(const uint8_t* v) {
  return At(v, 10, 80) == 78 && At(v, 312, 95) == 78 && At(v, 11, 81) == 74 &&
         At(v, 311, 94) == 74 && At(v, 0, 0) == 0 && At(v, 319, 199) == 0 &&
         At(v, 5, 120) == 0;
}

// The outline of a bar's box in the top left corner: every paced mission
// shows one (or two) the moment it is up.
bool BarBoxAt(const uint8_t* v, int x2, int y1, int y2, uint8_t colour) {
  return At(v, 2, y1) == colour && At(v, x2, y1) == colour && At(v, 2, y2) == colour &&
         At(v, x2, y2) == colour && At(v, 20, y1) == colour && At(v, 20, y2) == colour;
}

// ---- Pictures from the data files on the disk ----

// A file of the data set, read once; the references stay good.
const std::string& DataFile(const char* name) {
  static std::map<std::string, std::string> files;
  auto it = files.find(name);
  if (it == files.end()) it = files.emplace(name, ReadWholeFile(name)).first;
  return it->second;
}

struct Px {
  int16_t dx, dy;
  uint8_t c;
};

// A sprite's pixels by their place from its origin.
struct Shape {
  std::vector<Px> px;
  int w = 0, h = 0, minDx = 0;
  Px anchor[2] = {};  // looked for first: the first and the last pixel
  bool empty() const { return px.empty(); }
};

void Finish(Shape& s) {
  if (s.px.empty()) return;
  s.minDx = 1 << 20;
  for (const Px& p : s.px) {
    s.w = std::max(s.w, p.dx + 1);
    s.h = std::max(s.h, p.dy + 1);
    s.minDx = std::min<int>(s.minDx, p.dx);
  }
  s.anchor[0] = s.px.front();
  s.anchor[1] = s.px.back();
}

// A run-list sprite at byte `at` of a file: width, height, then runs of
// (dx, dy, n, n pixels) up to the end mark.
Shape Sprite(const std::string& file, size_t at, bool mirrored = false) {
  Shape s;
  const uint8_t* b = reinterpret_cast<const uint8_t*>(file.data());
  if (at + 2 > file.size()) return s;
  const int width = b[at];
  size_t pos = at + 2;
  for (bool first = true; pos + 3 <= file.size(); first = false) {
    if (!first && b[pos] == 255) break;
    const int dx = b[pos], dy = b[pos + 1], n = b[pos + 2];
    if (pos + 3 + size_t(n) > file.size()) break;
    for (int k = 0; k < n; ++k)
      s.px.push_back({int16_t(mirrored ? width - dx - k : dx + k), int16_t(dy), b[pos + 3 + k]});
    pos += 3 + size_t(n);
  }
  Finish(s);
  return s;
}

// A picture block: a header of width - 1 and height - 1, then the rows.
Shape Block(const std::string& file, size_t at) {
  Shape s;
  const uint8_t* b = reinterpret_cast<const uint8_t*>(file.data());
  if (at + 4 > file.size()) return s;
  const int w = (b[at] | b[at + 1] << 8) + 1, h = (b[at + 2] | b[at + 3] << 8) + 1;
  if (at + 4 + size_t(w) * size_t(h) > file.size()) return s;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.px.push_back({int16_t(x), int16_t(y), b[at + 4 + size_t(y * w + x)]});
  Finish(s);
  return s;
}

// How many of the shape's pixels inside the frame differ at origin (x, y),
// given up as soon as more than `limit` do; -1 when too few lie inside.
// Pixels for which `covered` is true are taken for something drawn over
// the sprite and not counted.
int Misses(const uint8_t* v, const Shape& s, int x, int y, int limit,
           bool (*covered)(uint8_t) = nullptr) {
  int misses = 0, inside = 0;
  for (const Px& p : s.px) {
    const int px = x + p.dx, py = y + p.dy;
    if (px < 0 || px >= 320 || py < 0 || py >= 200) continue;
    if (covered != nullptr && covered(v[py * 320 + px])) continue;
    ++inside;
    if (v[py * 320 + px] != p.c && ++misses > limit) return misses;
  }
  return inside * 3 < int(s.px.size()) ? -1 : misses;
}

bool Shows(const uint8_t* v, const Shape& s, int x, int y, int percent = kMissPercent,
           bool (*covered)(uint8_t) = nullptr) {
  // Both anchors wrong: not there (or hidden too much to tell).
  int wrong = 0;
  for (const Px& a : s.anchor) {
    const int px = x + a.dx, py = y + a.dy;
    wrong += px >= 0 && px < 320 && py >= 0 && py < 200 && v[py * 320 + px] != a.c &&
             (covered == nullptr || !covered(v[py * 320 + px]));
  }
  if (wrong == 2 && s.px.size() > 2) return false;
  const int limit = int(s.px.size()) * percent / 100;
  const int m = Misses(v, s, x, y, limit, covered);
  return m >= 0 && m <= limit;
}

// The leftmost origin x in [x1, x2] on row y where the shape shows, found
// by its anchors' colours along their rows; -1000 when it shows nowhere.
int FindOnRow(const uint8_t* v, const Shape& s, int y, int x1, int x2, int percent,
              bool (*covered)(uint8_t) = nullptr) {
  int best = -1000;
  for (const Px& a : s.anchor) {
    const int row = y + a.dy;
    if (row < 0 || row >= 200 || s.empty()) continue;
    const uint8_t* line = v + row * 320;
    const int from = std::max(x1 + a.dx, 0), to = std::min(x2 + a.dx, 319);
    for (const uint8_t* at = line + from;
         at <= line + to && (at = static_cast<const uint8_t*>(
                                 std::memchr(at, a.c, size_t(line + to + 1 - at)))) != nullptr;
         ++at) {
      const int x = int(at - line) - a.dx;
      if (best != -1000 && x >= best) break;
      if (Shows(v, s, x, y, percent, covered)) {
        best = x;
        break;
      }
    }
  }
  return best;
}

struct Seen {
  int x, y;   // the sprite's origin
  int shape;  // which of the shapes looked for
};

// The sprites among `shapes` that stand where the screen changed: each
// changed pixel that is an anchor's colour is tried as that anchor.
void FindAt(const uint8_t* v, const std::vector<int>& changed, const std::vector<Shape>& shapes,
            std::vector<Seen>& out) {
  for (int at : changed) {
    const int x = at % 320, y = at / 320;
    for (size_t k = 0; k < shapes.size(); ++k)
      for (const Px& a : shapes[k].anchor) {
        if (v[at] != a.c || shapes[k].empty()) continue;
        const int ox = x - a.dx, oy = y - a.dy;
        bool known = false;
        for (const Seen& s : out)
          known = known || (std::abs(s.x - ox) <= 2 && std::abs(s.y - oy) <= 2);
        if (!known && Shows(v, shapes[k], ox, oy)) out.push_back({ox, oy, int(k)});
      }
  }
}

// What does not move: a pixel that has kept its colour for this many frames
// is taken for the picture behind the moving things.
constexpr uint16_t kStillFrames = 30;

struct StillPicture {
  std::vector<uint8_t> picture, last;
  std::vector<uint16_t> still;
  std::vector<uint8_t> moving;  // by eight pixels: how many are not yet still
  int bytes = 0;
  void Start(const uint8_t* v, int rows) {
    bytes = rows * 320;
    picture.assign(v, v + bytes);
    last = picture;
    still.assign(size_t(bytes), kStillFrames);
    moving.assign(size_t(bytes / 8), 0);
  }
  // The pixels that differ from the picture, after taking in this frame. A
  // still pixel is the picture's, so eight still and unchanged are skipped.
  void Changed(const uint8_t* v, std::vector<int>& out) {
    out.clear();
    for (int block = 0; block < bytes / 8; ++block) {
      const int first = block * 8;
      uint64_t now, before;
      std::memcpy(&now, v + first, 8);
      std::memcpy(&before, last.data() + first, 8);
      if (moving[size_t(block)] == 0 && now == before) continue;
      for (int p = first; p < first + 8; ++p) {
        if (v[p] == last[size_t(p)]) {
          if (still[size_t(p)] < kStillFrames && ++still[size_t(p)] == kStillFrames) {
            picture[size_t(p)] = v[p];
            --moving[size_t(block)];
          }
        } else {
          if (still[size_t(p)] == kStillFrames) ++moving[size_t(block)];
          last[size_t(p)] = v[p];
          still[size_t(p)] = 0;
        }
        if (v[p] != picture[size_t(p)]) out.push_back(p);
      }
    }
  }
};

struct Point {
  int x, y;
};

// ---- The Scud mission's sky, a few frames ahead ----

// A thing in the sky as the player has followed it from frame to frame.
struct Flight {
  int x = 0, y = 0;  // the sprite's origin
  int a = 0, b = 0;  // its steps right and down, once seen twice
  int age = 1;       // frames flown
  uint32_t since = 0, last = 0;
  bool measured = false;
};

// A thing the Patriot can burst on: where its reference point will be
// after k more frames, and the half-size of the burst's reach around it.
struct Flyer {
  enum Kind { Scud, Bomb, Chopper, Jet } kind;
  Flight f;
  int reachX, reachY;
  int urgency;  // frames until it does harm; larger for points only
};

bool After(const Flyer& flyer, int k, Point* p) {
  const Flight& s = flyer.f;
  int x = s.x, y = s.y, b = s.b, age = s.age;
  switch (flyer.kind) {
    case Flyer::Scud:
      // Falls a step more every twentieth frame.
      for (int i = 0; i < k; ++i) {
        x += s.a;
        y += b;
        if (++age % 20 == 0) ++b;
        if (y > 170 || x < -20) return false;
      }
      break;
    case Flyer::Bomb:
      // Falls a step more every sixth.
      for (int i = 0; i < k; ++i) {
        if (y > 170) return false;
        x += s.a;
        if (++age % 6 == 0) ++b;
        y += b;
      }
      break;
    case Flyer::Chopper:
      x += k * s.a;
      if (x > 324) return false;
      *p = {x + 20, y + 6};
      return true;
    case Flyer::Jet:
      x += k * s.a;
      if (x < -24) return false;
      *p = {x + 20, y + 6};
      return true;
  }
  *p = {x + 8, y + 6};
  return true;
}

bool Reaches(const Flyer& f, int k, Point burst) {
  Point p;
  if (!After(f, k, &p)) return false;
  return std::abs(burst.x - p.x) < f.reachX && std::abs(burst.y - p.y) < f.reachY;
}

// The Patriot's flight, as the player has learnt it: it leaves on the frame
// after the click, flies b + 1 frames to its release point, bursts small,
// then large, and the large burst is the one that hits.
int PatriotFlight(Point t) { return std::max(1, 2 + t.x / 64 + (156 - t.y) / 24); }

// A release point whose Patriot bursts on the flyer: aim where it will be,
// and keep the aim whose flight time brings the burst there in time.
bool Intercept(const Flyer& f, Point* aim) {
  for (int k = 3; k <= 40; ++k) {
    Point p;
    if (!After(f, k, &p)) return false;
    Point t{std::clamp(p.x, 32, 310), std::clamp(p.y, 14, 144)};
    if (Reaches(f, PatriotFlight(t) + 4, t)) {
      *aim = t;
      return true;
    }
  }
  return false;
}

int FramesToGround(const Flyer& f) {
  for (int k = 1; k < 400; ++k) {
    Point p;
    if (!After(f, k, &p)) return k;
  }
  return 400;
}

// Follows the things found this frame on from the tracks of the last ones:
// a track kept by a thing where its steps bring it (or, seen once, a step
// of the kind it makes), a new track for the others; tracks unseen for a
// few frames are dropped. `every` is the frame count of the faster fall.
void Follow(std::vector<Flight>& tracks, const std::vector<Seen>& seen, uint32_t frame,
            int dxMin, int dxMax, int dyMin, int dyMax, int every, Flight fresh) {
  std::vector<bool> taken(seen.size(), false);
  for (Flight& t : tracks) {
    const int gap = int(frame - t.last);
    int best = -1, bestD = 4;
    for (size_t i = 0; i < seen.size(); ++i) {
      if (taken[i]) continue;
      const int dx = seen[i].x - t.x, dy = seen[i].y - t.y;
      int d;
      if (t.measured)
        d = std::abs(dx - gap * t.a) + std::abs(dy - gap * t.b) - (dy > gap * t.b ? 1 : 0);
      else if (gap == 1 && dx >= dxMin && dx <= dxMax && dy >= dyMin && dy <= dyMax)
        d = 0;
      else
        continue;
      if (d < bestD) best = int(i), bestD = d;
    }
    if (best < 0) continue;
    taken[size_t(best)] = true;
    const int dx = seen[size_t(best)].x - t.x, dy = seen[size_t(best)].y - t.y;
    if (gap == 1) {
      // A fall one step steeper than the last: its age is a whole count.
      if (t.measured && dy == t.b + 1) t.age = (t.age + every / 2) / every * every - 1;
      t.a = dx;
      t.b = dy;
      t.measured = true;
    }
    t.age += gap;
    t.x = seen[size_t(best)].x;
    t.y = seen[size_t(best)].y;
    t.last = frame;
  }
  tracks.erase(std::remove_if(tracks.begin(), tracks.end(),
                              [frame](const Flight& t) { return frame - t.last > 3; }),
               tracks.end());
  for (size_t i = 0; i < seen.size(); ++i) {
    if (taken[i]) continue;
    Flight t = fresh;
    t.x = seen[i].x;
    t.y = seen[i].y;
    t.since = t.last = frame;
    tracks.push_back(t);
  }
}

}  // namespace


// ---- What the player makes out of the mission on the screen ----

struct PlayerBot::Eyes {
  uint8_t mission = 0, kind = 0;
  BriefingFigures figures{};
  StillPicture still;
  std::vector<int> changed;

  // Scud: the sky's flyers as tracked from frame to frame, and the
  // Patriots it sent.
  std::vector<Shape> scudShapes, chopperShapes, jetShapes;
  std::vector<Flight> scuds, choppers, jets, bombs;
  struct Patriot {
    uint32_t launched;  // the frame it leaves
    Point target;
    int b;
    uint32_t Hits() const { return launched + uint32_t(b) + 3; }  // its large burst's frame
  };
  std::vector<Patriot> patriots;

  // Combat: the layout the backdrop shows, its openings and the weapon.
  int layout = 0;
  int burst = 1;
  uint64_t sniperSeen[combat::kMaxTargets + 1] = {};  // when each came up
  uint64_t lookedMs = 0;

  // Tomahawk: the layout's targets and guns, the missile, the shells.
  std::vector<Shape> missileShapes;
  struct Ground {
    uint8_t kind;
    int x, y, width;
    Shape wreck;
  };
  std::vector<std::vector<Ground>> screens;  // [0..9]
  std::vector<std::vector<int>> guns;        // where each screen's shells leave
  int screen = 0;                            // 1.. of the screen flown over
  bool missileSeen = false, diving = false;
  int missileX = 0, missileY = 0, speed = 0;
  uint32_t missileFrame = 0;
  std::vector<Point> flak, flakBefore;

  // Tank: the truck, its shells followed step by step, the chopper, the
  // transporter and the player's own shots.
  std::vector<Shape> tankChopper, transporterShapes;
  int truckX = -1, truckStep = -2;  // its last place and step; it starts leftwards
  int playerHealth = 20, truckHealth = 20;
  struct Shell {
    int x, y;
    std::vector<Point> path;  // where it stood after each step seen
    int slot;                 // the gun's slot it left from, 0 unknown
  };
  std::vector<Shell> shells;
  int hoverFrames = -1;       // frames the chopper has hovered, -1 not hovering
  int chopperX = 0;
  int transporterX = -1000;  // where it was last made out, and when
  uint32_t transporterFrame = 0;
  uint32_t missileUntil = 0;  // the player's missile is spent until this frame
  int ownShells = 0;
  std::array<int, 3> ownGone{};   // own shells gone from sight in the last frames
  std::array<int, 2> ownFired{};  // and fired, not yet in sight
};

const char* ScreenName(Screen s) {
  switch (s) {
    case Screen::Unknown: return "unknown";
    case Screen::MainMenu: return "main menu";
    case Screen::Story: return "story";
    case Screen::Briefing: return "briefing";
    case Screen::Mission: return "mission";
    case Screen::Pause: return "pause";
    case Screen::Tally: return "tally";
    case Screen::Victory: return "victory";
    case Screen::NameEntry: return "name entry";
    case Screen::HallOfFame: return "Hall of Fame";
  }
  return "?";
}


bool PlayerBot::Knows(uint8_t kind) { return kind >= ScudKind && kind <= CombatKind; }

// The kind of the mission the briefing announced, when its screen is up:
// each kind shows its bars, or its status line, from its first frame.
uint8_t PlayerBot::KindPlayed() const {
  if (currentMission_ == 0 || tallyDone_) return 0;
  const uint8_t kind = MissionTable[currentMission_].missionType;
  const uint8_t* v = VideoMemory();
  switch (kind) {
    case ScudKind: return BarBoxAt(v, 54, 2, 7, 28) ? kind : 0;
    case TomahawkKind: return BarBoxAt(v, 54, 2, 7, 25) ? kind : 0;
    case TankKind: return BarBoxAt(v, 83, 2, 7, 25) && BarBoxAt(v, 83, 10, 15, 25) ? kind : 0;
    case CombatKind: {
      static Shape label;
      if (label.empty()) {
        std::vector<uint8_t> frame(64000, 0);
        DrawText(180, 188, "Men Across:", frame.data(), false);
        for (int p = 0; p < 64000; ++p)
          if (frame[p] != 0) label.px.push_back({int16_t(p % 320), int16_t(p / 320), frame[p]});
        Finish(label);
      }
      return !label.empty() && Shows(v, label, 0, 0, 0) ? kind : 0;
    }
    default: return 0;
  }
}

const std::vector<int>& PlayerBot::SamplePoints() {
  // Clear of the texts the screens draw over their pictures: the briefing's
  // panel and prompt, the story's click bar.
  static const std::vector<int> points = [] {
    std::vector<int> p;
    for (int y : {12, 42, 72, 102, 132, 160})
      for (int x = 12; x < 320; x += 40) p.push_back(y * 320 + x);
    return p;
  }();
  return points;
}

PlayerBot::PlayerBot(BotPlan plan, std::vector<PictureFingerprint> pictures, Referee referee)
    : plan_(std::move(plan)), pictures_(std::move(pictures)), referee_(std::move(referee)) {
  HeadlessSetTicker([this](uint64_t now) { Tick(now); });
}

PlayerBot::~PlayerBot() { HeadlessSetTicker(nullptr); }

Screen PlayerBot::Look() {
  const uint8_t* v = VideoMemory();
  if (NameEntryUp(v)) return Screen::NameEntry;
  bool lost;
  if (TallyUp(v, &lost)) return Screen::Tally;
  auto mission = [&] { return pauseAsked_ && PauseBoxUp(v) ? Screen::Pause : Screen::Mission; };
  if (KindPlayed() != 0) return mission();
  const std::vector<int>& points = SamplePoints();
  Screen best = Screen::Unknown;
  size_t bestCount = 0;
  for (const PictureFingerprint& f : pictures_) {
    size_t same = 0;
    for (size_t i = 0; i < points.size(); ++i) same += v[points[i]] == f.pixels[i];
    if (same * 100 >= points.size() * kMatchPercent && same > bestCount) {
      best = f.screen;
      bestCount = same;
    }
  }
  // A blast over the bars, a message or the black between two runs is
  // still the mission, until its tally.
  if (best == Screen::Unknown && (screen_ == Screen::Mission || screen_ == Screen::Pause) &&
      !tallyDone_)
    return mission();
  return best;
}

void PlayerBot::Snapshot(std::vector<uint8_t>& into) const {
  into.assign(VideoMemory(), VideoMemory() + 64000);
}

void PlayerBot::Tick(uint64_t now) {
  // No screen of the game lasts this long: the game is stuck, and the run
  // ends rather than spinning through the rest of its hours.
  if (now > enteredMs_ + kStuckMs) {
    std::fprintf(stderr, "player: stuck on the %s screen for %llu s\n", ScreenName(screen_),
                 static_cast<unsigned long long>((now - enteredMs_) / 1000));
    throw MachineHalt{kStuck};
  }
  if (buttonDown_ && releaseAtMs_ != 0 && now >= releaseAtMs_) {
    HeadlessMouseButton(1, false);
    buttonDown_ = false;
    releasedMs_ = now;
  }
  const Screen s = Look();
  if (s != screen_ || log_.empty()) Enter(s, now);
  Sighting& here = log_.back();
  here.toMs = now;
  if (referee_.looked) referee_.looked(here);
  Answer(now);
}

void PlayerBot::Enter(Screen s, uint64_t now) {
  // A burst held over from a mission that just ended is let go.
  if (buttonDown_ && releaseAtMs_ == 0) releaseAtMs_ = now;
  // What the tally left on the disk after the player answered Y.
  if (!log_.empty() && log_.back().answeredYes) log_.back().savedFile = ReadWholeFile("TRV.SAV");
  Sighting n;
  n.screen = s;
  n.fromMs = now;
  if (s != Screen::Mission && s != Screen::Unknown && s != Screen::Pause) Snapshot(n.first);
  switch (s) {
    case Screen::Story: n.mission = nextMission_; break;
    case Screen::Pause: n.mission = currentMission_; break;
    case Screen::Briefing:
      currentMission_ = nextMission_++;
      n.mission = currentMission_;
      tallyDone_ = false;
      break;
    case Screen::Mission: {
      n.mission = currentMission_;
      n.kind = KindPlayed();
      // Back from the pause box: the same mission goes on.
      if (screen_ != Screen::Pause) {
        framePlanned_ = true;
        frameTick_ = uint32_t(ClockElapsedTicksRead());
        frames_ = 0;
        eyes_ = std::make_unique<Eyes>();
        eyes_->mission = currentMission_;
        eyes_->kind = n.kind;
        // The figures the briefing showed.
        eyes_->figures = KindEntryOf(n.kind)->figures(currentMission_);
        missionMs_ = now;
      }
      break;
    }
    case Screen::Tally: {
      // The first tally after a mission is that mission's; another one is
      // the campaign's end.
      if (!tallyDone_ && currentMission_ != 0) {
        n.mission = currentMission_;
        tallyDone_ = true;
      }
      TallyUp(VideoMemory(), &n.lost);
      break;
    }
    case Screen::MainMenu: currentMission_ = 0; break;
    default: break;
  }
  if (referee_.entered) referee_.entered(n);
  log_.push_back(std::move(n));
  screen_ = s;
  enteredMs_ = now;
  acted_ = false;
  answers_ = 0;
  typed_ = 0;
  moved_ = false;
  tallyLook_ = 0;
  tallyLookedMs_ = 0;
  tallyMovedMs_ = now;
  answeredMs_ = 0;
  offerSeenMs_ = 0;
}

void PlayerBot::Press(uint64_t now, uint64_t holdMs) {
  HeadlessMouseButton(1, true);
  buttonDown_ = true;
  pressedMs_ = now;
  releaseAtMs_ = holdMs == 0 ? 0 : now + holdMs;
}

void PlayerBot::Key(uint8_t ascii) {
  HeadlessKey(ascii, ascii == 27 ? 0x01 : ascii == 13 ? 0x1C : ScanCodeOfChar(char(ascii)));
}

void PlayerBot::Answer(uint64_t now) {
  switch (screen_) {
    case Screen::Mission:
      if (QuitNow(now)) return;
      if (plan_.idleFrom != 0 && currentMission_ >= plan_.idleFrom) return;
      switch (eyes_ ? eyes_->kind : 0) {
        case CombatKind: PlayCombat(now); return;
        case ScudKind:
        case TankKind:
        case TomahawkKind: PlayFrames(now); return;
        default: return;
      }
    case Screen::Pause:
      if (!acted_ && now >= enteredMs_ + kReactionMs) {
        acted_ = true;
        Key(27);
        quitDone_ = true;
      }
      return;
    case Screen::MainMenu: MainMenu(now); return;
    case Screen::NameEntry: TypeName(now); return;
    case Screen::Tally: AnswerTally(now); return;
    default: Click(now); return;
  }
}

bool PlayerBot::QuitNow(uint64_t now) {
  if (plan_.quitIn == 0 || plan_.quitIn != currentMission_ || quitDone_ || pauseAsked_) return false;
  if (now < missionMs_ + 3000 || buttonDown_) return false;
  Key('p');
  pauseAsked_ = true;
  return true;
}

void PlayerBot::Click(uint64_t now) {
  if (buttonDown_) return;
  if (now < enteredMs_ + kReactionMs + answers_ * kClickEveryMs) return;
  if (!acted_) {
    Snapshot(log_.back().acted);
    acted_ = true;
  }
  Press(now, kHoldMs);
  ++answers_;
}

void PlayerBot::MainMenu(uint64_t now) {
  if (acted_ || buttonDown_ || now < enteredMs_ + 300) return;
  const uint8_t item =
      menuVisit_ < plan_.menuChoices.size() ? plan_.menuChoices[menuVisit_] : uint8_t(MenuExit);
  const int y = menu_layout::kFirstItemRow + menu_layout::kItemHeight * (item - 1) + 7;
  if (!moved_) {
    HeadlessMouseMove(125, y);
    moved_ = true;
    movedMs_ = now;
    return;
  }
  if (now < movedMs_ + 100) return;
  Press(now, kHoldMs);
  acted_ = true;
  ++menuVisit_;
  if (item == MenuNewCampaign) nextMission_ = 1;
  if (item == MenuResume) nextMission_ = static_cast<uint8_t>(lastSaved_ + 1);
  pauseAsked_ = false;
}

void PlayerBot::TypeName(uint64_t now) {
  if (now < enteredMs_ + 300 + typed_ * kTypeEveryMs) return;
  if (typed_ < plan_.name.size()) {
    Key(static_cast<uint8_t>(plan_.name[typed_]));
  } else if (typed_ == plan_.name.size()) {
    Snapshot(log_.back().acted);  // the name as typed, before Enter
    Key(13);
  } else {
    return;
  }
  ++typed_;
}

void PlayerBot::AnswerTally(uint64_t now) {
  Sighting& t = log_.back();
  // The figures count over inside the box: watch it until it stands still.
  const uint8_t* v = VideoMemory();
  if (now >= tallyLookedMs_ + 10) {
    tallyLookedMs_ = now;
    uint32_t look = 2166136261u;
    for (int y = 60; y <= 146; ++y)
      for (int x = 40; x <= 280; ++x) look = (look ^ v[y * 320 + x]) * 16777619u;
    if (look != tallyLook_) {
      tallyLook_ = look;
      tallyMovedMs_ = now;
    }
  }
  if (buttonDown_) return;
  // The count-over is done when the numbers have stood still a while (it
  // pauses 500 ms between the points and the bonus) or the offer is up.
  // The offer needs a moment to be read, like every new thing on screen.
  const bool offered = SaveBoxUp(v);
  if (offered && offerSeenMs_ == 0) offerSeenMs_ = now;
  const bool counted = now >= enteredMs_ + 1700 && now >= tallyMovedMs_ + 700;
  if (offered ? now < offerSeenMs_ + kReactionMs : !counted) return;
  if (now < answeredMs_ + kClickEveryMs) return;
  answeredMs_ = now;
  if (answers_++ == 0) {
    Snapshot(t.acted);
    t.dac.assign(DacEntries(), DacEntries() + 768);
    t.saveOffered = offered;
    // A lost mission is answered Y too: it must not save.
    if (t.mission != 0 && (t.mission == plan_.saveAfter || t.lost)) {
      Key('y');
      t.answeredYes = true;
      if (offered) lastSaved_ = t.mission;
      return;
    }
  }
  Press(now, kHoldMs);
}

// The paced missions run one frame a tick of the clock; the player looks
// when the frame has done its work: what it does then counts in the next.
void PlayerBot::PlayFrames(uint64_t now) {
  const uint32_t tick = uint32_t(ClockElapsedTicksRead());
  if (tick != frameTick_) {
    frameTick_ = tick;
    ++frames_;
    frameSeenMs_ = now;
    framePlanned_ = false;
  }
  if (framePlanned_ || buttonDown_ || now < frameSeenMs_ + kFrameSettledMs) return;
  framePlanned_ = true;
  switch (eyes_->kind) {
    case ScudKind: PlayScud(now); break;
    case TankKind: PlayTank(now); break;
    case TomahawkKind: PlayTomahawk(now); break;
    default: break;
  }
}

void PlayerBot::PlayScud(uint64_t now) {
  Eyes& e = *eyes_;
  const uint8_t* v = VideoMemory();
  if (e.scudShapes.empty()) {
    const std::string& file = DataFile(scud::kDataFile);
    for (uint16_t at : {scud::kScudFlat, scud::kScudShallow, scud::kScudDiagonal, scud::kScudSteep})
      e.scudShapes.push_back(Sprite(file, scud::kScudImagesAt + at));
    for (uint16_t at : {scud::kChopperFrameA, scud::kChopperFrameB})
      e.chopperShapes.push_back(Sprite(file, scud::kChopperImagesAt + at));
    for (uint16_t at : {scud::kJetTypeA, scud::kJetTypeB})
      e.jetShapes.push_back(Sprite(file, scud::kJetImagesAt + at));
    e.still.Start(v, 176);
  }
  e.still.Changed(v, e.changed);
  std::vector<Seen> scuds, choppers, jets, bombs;
  FindAt(v, e.changed, e.scudShapes, scuds);
  FindAt(v, e.changed, e.chopperShapes, choppers);
  FindAt(v, e.changed, e.jetShapes, jets);
  // The bomb: two rows of four colours (the chopper carries it on one).
  static constexpr uint8_t kBomb[4] = {42, 37, 32, 53};
  auto bombRow = [v](int at) {
    if (at < 0 || at % 320 > 316 || at + 3 >= 64000) return false;
    for (int i = 0; i < 4; ++i)
      if (v[at + i] != kBomb[i]) return false;
    return true;
  };
  for (int at : e.changed)
    if (bombRow(at) && bombRow(at + 320)) bombs.push_back({at % 320, at / 320, 0});
  // Scuds are measured on their second frame; the aircraft fly level at
  // their one speed, the bomb leaves with the chopper's.
  Flight scud, chopper, jet, bomb;
  chopper.a = 2;
  jet.a = -4;
  chopper.measured = jet.measured = true;
  bomb.a = 2;
  bomb.b = 1;
  bomb.measured = true;
  Follow(e.scuds, scuds, frames_, -6, 0, 0, 6, 20, scud);
  Follow(e.choppers, choppers, frames_, 0, 0, 0, 0, 1, chopper);
  Follow(e.jets, jets, frames_, 0, 0, 0, 0, 1, jet);
  Follow(e.bombs, bombs, frames_, 0, 0, 0, 0, 6, bomb);

  // A Patriot leaves next frame only from a slot that is free by then.
  const uint32_t f = frames_;
  e.patriots.erase(std::remove_if(e.patriots.begin(), e.patriots.end(),
                                  [f](const Eyes::Patriot& p) { return p.Hits() < f; }),
                   e.patriots.end());
  int busy = 0;
  for (const Eyes::Patriot& p : e.patriots) busy += p.Hits() > f;
  if (busy >= e.figures.value[0]) return;

  auto noticed = [f](const Flight& t) {
    return t.last == f && f - t.since >= uint32_t(kScudReactionFrames) && t.measured;
  };
  std::vector<Flyer> sky;
  for (const Flight& t : e.scuds)
    if (noticed(t)) sky.push_back({Flyer::Scud, t, 20, 15, 0});
  for (const Flight& t : e.bombs)
    if (noticed(t)) sky.push_back({Flyer::Bomb, t, 24, 18, 0});
  for (const Flight& t : e.choppers)
    if (noticed(t)) sky.push_back({Flyer::Chopper, t, 30, 15, 0});
  for (const Flight& t : e.jets)
    if (noticed(t)) sky.push_back({Flyer::Jet, t, 30, 15, 0});
  for (Flyer& fl : sky) {
    switch (fl.kind) {
      case Flyer::Scud:
      case Flyer::Bomb: fl.urgency = FramesToGround(fl); break;
      // While it carries its bomb the chopper is worth a Patriot to save
      // the houses: it lets go of it somewhere over the middle.
      case Flyer::Chopper:
        fl.urgency = bombRow((fl.f.y + 10) * 320 + fl.f.x + 34) ? (100 - fl.f.x) / 2 + 30 : 1000;
        break;
      case Flyer::Jet: fl.urgency = 2000; break;
    }
  }
  std::stable_sort(sky.begin(), sky.end(),
                   [](const Flyer& a, const Flyer& b) { return a.urgency < b.urgency; });
  for (const Flyer& fl : sky) {
    bool covered = false;
    for (const Eyes::Patriot& p : e.patriots) {
      const int k = int(p.Hits()) - int(f);
      covered = covered || (k > 0 && Reaches(fl, k, p.target));
    }
    Point aim;
    if (covered || !Intercept(fl, &aim)) continue;
    HeadlessMouseMove(aim.x, aim.y);
    Press(now, 1);
    e.patriots.push_back({f + 1, aim, PatriotFlight(aim)});
    ++log_.back().actions;
    return;
  }
}

// ---- The Combat mission: the openings of the backdrop, as TRV4.DAT draws
// them; a sniper shows as any picture but the empty opening ----

namespace {

struct Opening {
  Shape hidden, hit;
  std::vector<std::pair<uint16_t, Shape>> images;  // by offset, for the step
};

// The openings of layout l, in the order of its table.
const std::vector<Opening>& OpeningsOf(int l) {
  static std::vector<Opening> cache[5];
  std::vector<Opening>& openings = cache[l];
  if (!openings.empty()) return openings;
  const std::string& file = DataFile(combat::kDataFile);
  const combat::LayoutRecord& layout = combat::Layouts[l];
  auto image = [&](uint16_t at) { return Block(file, combat::kTargetImagesAt[l] + at); };
  for (int t = 0; t < layout.targetCount; ++t) {
    const combat::TargetPlace& p = layout.targets[t];
    const int q = p.kind == combat::TargetWindow ? 0 : p.kind == combat::TargetDoorway ? 2 : 3;
    const uint16_t* sequence = combat::LayoutSequences[l][q];
    Opening o;
    o.hidden = image(p.hiddenImage);
    o.hit = image(sequence[p.hitStep]);
    for (int i = 0; i < combat::kSequenceSteps; ++i)
      if (sequence[i] != 0) o.images.emplace_back(sequence[i], image(sequence[i]));
    openings.push_back(std::move(o));
  }
  return openings;
}

}  // namespace

void PlayerBot::PlayCombat(uint64_t now) {
  Eyes& e = *eyes_;
  const uint8_t* v = VideoMemory();
  if (e.layout == 0) {
    // The backdrop's openings, all empty at the start, tell the layout; the
    // icon on the status line tells the weapon and its burst.
    for (int l = 1; l <= 4 && e.layout == 0; ++l) {
      const std::vector<Opening>& openings = OpeningsOf(l);
      bool all = true;
      for (size_t t = 0; t < openings.size() && all; ++t)
        all = Shows(v, openings[t].hidden, combat::Layouts[l].targets[t].x,
                    combat::Layouts[l].targets[t].y, 5);
      if (all) e.layout = l;
    }
    for (const combat::WeaponRecord& w : combat::Weapons) {
      const Shape icon = Sprite(DataFile(combat::kDataFile), combat::kWeaponSpritesAt + w.iconSprite);
      if (Shows(v, icon, w.iconX, combat::kWeaponIconY, 0)) e.burst = w.burstLength;
    }
    if (e.layout == 0) return;
  }
  if (buttonDown_) {
    // The burst goes where the sight is: hold it there to the last shot,
    // one a tick of the clock.
    const uint64_t hold = e.burst <= 1 ? 2 : uint64_t(e.burst - 1) * 55 + 5;
    if (now >= pressedMs_ + hold) releaseAtMs_ = now;
    return;
  }
  // The openings are looked over every few milliseconds, not at every one.
  if (now < releasedMs_ + 3 || now < e.lookedMs + 10) return;
  e.lookedMs = now;
  const combat::LayoutRecord& layout = combat::Layouts[e.layout];
  const std::vector<Opening>& openings = OpeningsOf(e.layout);
  int pick = 0, pickRank = 0;
  Point aim{};
  for (int i = 1; i <= layout.targetCount; ++i) {
    const combat::TargetPlace& p = layout.targets[i - 1];
    const Opening& o = openings[size_t(i - 1)];
    const bool up = !Shows(v, o.hidden, p.x, p.y, 10) && !Shows(v, o.hit, p.x, p.y, 10);
    if (!up) {
      e.sniperSeen[i] = 0;
      continue;
    }
    if (e.sniperSeen[i] == 0) e.sniperSeen[i] = now;
    if (now < e.sniperSeen[i] + kReactionMs) continue;
    // His step: the picture tells it where each step has its own, else the
    // time he has been up (a step every three tenths).
    int step = int((now - e.sniperSeen[i]) / 300);
    if (e.layout == 4) {
      for (size_t k = 0; k < o.images.size(); ++k)
        if (Shows(v, o.images[k].second, p.x, p.y, 10)) step = int(k);
    }
    // The one closest to his shot first; those past it last.
    const int rank = step < combat::kFiringStep ? step : -1;
    if (pick != 0 && rank <= pickRank) continue;
    pick = i;
    pickRank = rank;
    const int x1 = p.x + p.boxX1, x2 = p.x + p.boxX2, y = p.y + (p.boxY1 + p.boxY2) / 2;
    // The wide windows take a shot only where the sniper stands: this
    // point is good for his first seven steps, the other one after that.
    aim = {e.layout != 4 ? (x1 + x2) / 2 : step <= 3 ? x1 + 13 : x2 - 13, y};
  }
  if (pick == 0) return;
  HeadlessMouseMove(aim.x, aim.y);
  Press(now, 0);
  ++log_.back().actions;
}

// ---- The Tank mission: keep out from under the truck's shells, fire from
// where the shells come down on the truck's beat, send the missile at a
// transporter in reach ----

namespace {

constexpr int kTankLookAhead = 40;  // frames

// Whether the clock's twentieths are even j frames from now, j = 0..79: the
// paced missions run one frame a clock tick, and the shells step on even
// twentieths. The headless clock starts at noon.
struct EvenTicks {
  bool even[80];
  EvenTicks() {
    constexpr uint32_t kNoonTicks = 786521;
    const uint32_t t = uint32_t((kNoonTicks + ClockElapsedTicksRead()) % kTicksPerDay);
    for (int j = 0; j < 80; ++j)
      even[j] = DosTimeFromTicks((t + uint32_t(j)) % kTicksPerDay).hundredths / 5 % 2 == 0;
  }
};
// A shell is worth its slot when it strikes at least this often.
constexpr double kTankFireOdds = 0.3;

// The tank's step after the mouse, as the player has learnt it.
int TankStep(int d) {
  d = std::abs(d);
  return d == 0 ? 0 : d <= 7 ? 1 : d <= 19 ? 2 : d <= 29 ? 3 : d <= 39 ? 4 : 6;
}

// A truck shell's flight: it leaves the gun at row 180 and climbs by 1, 2,
// .. lift rows a step, then falls the same way down.
struct ShellFlight {
  int speedX, lift, x, y, age;
};

int ShellRise(int lift, int age) { return lift - std::abs(age - lift); }

int ShellRow(int lift, int age) {
  static const auto rows = [] {
    std::array<std::array<int, 64>, 9> r{};
    for (int l = 0; l <= 8; ++l)
      for (int a = 1; a < 64; ++a) r[size_t(l)][size_t(a)] = r[size_t(l)][size_t(a - 1)] - ShellRise(l, a);
    return r;
  }();
  return age < 64 ? 180 + rows[size_t(lift)][size_t(age)] : 1000;
}

struct Danger {
  int x;       // where it strikes the ground strip
  int frame;   // frames from now
  int reach;   // half-width around the tank's middle it harms
  int cost;
};

// A truck shell's way down into the tank's rows from frame `from` on; the
// frame after it is spent.
int ShellPath(ShellFlight s, int from, const EvenTicks& ticks, int cost,
              std::vector<Danger>& dangers) {
  for (int f = from; f <= kTankLookAhead; ++f) {
    if (ticks.even[f]) {
      ++s.age;
      s.x -= s.speedX;
      s.y -= ShellRise(s.lift, s.age);
    }
    if (s.y >= 190 || s.x <= 0) return f + 1;
    if (s.age > s.lift && s.y > tank::kStripTop) dangers.push_back({s.x, f, 0, cost});
  }
  return kTankLookAhead + 1;
}

// Columns of the vehicle drawn in [first, last] colours, leftmost first.
int LeftmostIn(const uint8_t* v, int x1, int x2, uint8_t first, uint8_t last) {
  for (int x = std::max(x1, 0); x <= std::min(x2, 319); ++x)
    for (int y = tank::kVehicleTopRow; y <= tank::kGroundLine; ++y)
      if (v[y * 320 + x] >= first && v[y * 320 + x] <= last) return x;
  return -1000;
}

// A status bar's health, 0..20, from its filled columns.
int BarHealth(const uint8_t* v, int row, uint8_t colour) {
  int n = 0;
  for (int x = 3; x <= 82; ++x) n += v[row * 320 + x] == colour;
  return n >= 80 ? 20 : n == 0 ? 0 : (n - 1) / 4;
}

}  // namespace

void PlayerBot::PlayTank(uint64_t now) {
  Eyes& e = *eyes_;
  const uint8_t* v = VideoMemory();
  const std::string& file = DataFile(tank::kDataFile);
  if (e.transporterShapes.empty()) {
    e.transporterShapes.push_back(
        Sprite(file, tank::kTransporterSpritesAt + tank::kTransporterDriving));
    for (uint16_t at : tank::kChopperFlying)
      e.tankChopper.push_back(Sprite(file, tank::kChopperSpritesAt + at, true));
  }
  static const int tankLeft = Sprite(file, tank::kTankSpritesAt).minDx;
  static const int truckLeft = Sprite(file, tank::kTruckSpritesAt).minDx;

  // The two bars, the tank and the truck.
  e.playerHealth = BarHealth(v, 4, 79);
  e.truckHealth = BarHealth(v, 12, 53);
  const int tankSeen = LeftmostIn(v, 0, 200, 0, tank::kTankColourLimit - 1);
  const int truckSeen = LeftmostIn(v, 0, 319, tank::kTruckColourFirst, 255);
  if (e.playerHealth == 0 || tankSeen < 0) return;
  const int tankX = tankSeen - tankLeft;
  const int truckX = truckSeen - truckLeft;
  if (e.truckX != -1 && truckX != e.truckX) e.truckStep = truckX - e.truckX;
  e.truckX = truckX;
  const bool truckGoingLeft = e.truckStep < 0;

  // The truck's shells, followed from step to step: a shell stands still on
  // the odd twentieths.
  std::vector<Point> shells;
  int own = 0;
  // No shell climbs above row 116.
  // Each row is searched for the heads, a pair at a time.
  auto pairs = [v](int y, uint8_t head, uint8_t tail, auto found) {
    const uint8_t* row = v + y * 320;
    for (const uint8_t* at = row; (at = static_cast<const uint8_t*>(
                                       std::memchr(at, head, size_t(row + 319 - at)))) != nullptr;
         ++at)
      if (at[1] == tail) found(int(at - row));
  };
  for (int y = 100; y < 200; ++y) {
    pairs(y, 45, 47, [&](int x) { shells.push_back({x, y}); });
    pairs(y, 117, 119, [&](int) { ++own; });
  }
  const int slots = e.figures.value[2];  // the truck's shells, as briefed
  std::vector<Eyes::Shell> tracks;
  std::vector<bool> taken(shells.size(), false);
  for (const Eyes::Shell& t : e.shells) {
    int best = -1;
    for (size_t i = 0; i < shells.size() && best < 0; ++i)
      if (!taken[i] && shells[i].x == t.x && shells[i].y == t.y) best = int(i);
    for (size_t i = 0; i < shells.size() && best < 0; ++i) {
      const int dx = t.x - shells[i].x;
      if (taken[i] || dx < 5 || dx > 10) continue;
      if (!t.path.empty() && t.path.size() >= 2) {
        const Point& a = t.path[t.path.size() - 2];
        if (a.x - t.x != dx) continue;
      }
      if (std::abs(shells[i].y - t.y) <= 12) best = int(i);
    }
    if (best < 0) continue;
    taken[size_t(best)] = true;
    Eyes::Shell n = t;
    if (shells[size_t(best)].x != t.x || shells[size_t(best)].y != t.y) n.path.push_back(shells[size_t(best)]);
    n.x = shells[size_t(best)].x;
    n.y = shells[size_t(best)].y;
    tracks.push_back(std::move(n));
  }
  for (size_t i = 0; i < shells.size(); ++i)
    if (!taken[i]) {
      // Seen at the gun: each slot has its own muzzle, two columns apart,
      // on the truck as it stood a step ago.
      const int muzzle = shells[i].x - (truckX - e.truckStep) - tank::kTruckGunX;
      const int slot = shells[i].y == 180 ? std::clamp((muzzle + 1) / 2, 1, std::max(slots, 1)) : 0;
      tracks.push_back({shells[i].x, shells[i].y, {shells[i]}, slot});
    }
  e.shells = std::move(tracks);

  // The player's own shells in the air, and those that just struck: a slot
  // is free again two frames after its shell's blast.
  const int gone = std::max(0, e.ownShells - own);
  e.ownShells = own;
  e.ownGone = {gone, e.ownGone[0], e.ownGone[1]};

  // The transporter, the chopper hovering over its drop, its missile.
  // The tank and the truck are drawn over it; behind the truck it drives
  // on at its pace.
  auto vehicle = [](uint8_t c) { return c < tank::kTankColourLimit || c >= tank::kTruckColourFirst; };
  int transporter = FindOnRow(v, e.transporterShapes[0], tank::kTransporterY, -40, 319, 10, vehicle);
  if (transporter != -1000) {
    e.transporterX = transporter;
    e.transporterFrame = frames_;
  } else if (e.transporterX != -1000 && frames_ - e.transporterFrame < 30) {
    transporter = e.transporterX - 3 * int(frames_ - e.transporterFrame);
  }
  bool hovering = false;
  for (const Shape& s : e.tankChopper) {
    const int x = FindOnRow(v, s, tank::kChopperY, -40, 319, 5);
    if (!hovering && x != -1000) hovering = true, e.chopperX = x;
  }
  e.hoverFrames = hovering ? e.hoverFrames + 1 : -1;
  static constexpr uint8_t kBomb[4] = {46, 52, 38, 55};
  int bombX = -1000, bombY = 0;
  for (int y = tank::kChopperY; y < tank::kStripTop && bombX == -1000; ++y)
    for (int x = 0; x < 316; ++x) {
      const void* head = std::memchr(v + y * 320 + x, kBomb[0], size_t(316 - x));
      if (head == nullptr) break;
      x = int(static_cast<const uint8_t*>(head) - (v + y * 320));
      bool row = true;
      for (int i = 0; i < 4; ++i) row = row && v[y * 320 + x + i] == kBomb[i] && v[(y + 1) * 320 + x + i] == kBomb[i];
      if (row) {
        bombX = x;
        bombY = y;
        break;
      }
    }

  const EvenTicks ticks;
  // Where the shells will come down into the tank's rows, and the chopper's
  // missile onto the ground, over the next frames: the shells in the air
  // (their lift told by their climb, or every lift they may still have),
  // and those the truck fires again as each comes down, at every speed and
  // lift it may give them.
  constexpr int kSure = 360;
  std::vector<Danger> dangers;
  // Each slot's next shell: when its shell in the air is spent (or soon,
  // for a slot whose shell is not in sight), from the slot's own muzzle.
  std::vector<int> again(size_t(std::max(slots, 0)) + 1, 2);
  std::vector<bool> known(again.size(), false);
  std::vector<int> unplaced;
  for (const Eyes::Shell& t : e.shells) {
    const int steps = int(t.path.size()) - 1;
    const bool fromGun = t.path.front().y == 180;
    std::vector<ShellFlight> ways;
    for (int lift = 3; lift <= 8; ++lift)
      for (int age0 = 0; age0 <= (fromGun ? 0 : 40); ++age0) {
        bool fits = true;
        for (int k = 0; k <= steps && fits; ++k) fits = ShellRow(lift, age0 + k) == t.path[size_t(k)].y;
        if (!fits) continue;
        for (int speed = 5; speed <= 10; ++speed) {
          if (steps > 0 && t.path[0].x - t.path[1].x != speed) continue;
          ways.push_back({speed, lift, t.x, t.y, age0 + steps});
        }
      }
    int end = 1;
    for (const ShellFlight& w : ways) end = std::max(end, ShellPath(w, 1, ticks, kSure / int(ways.size()), dangers));
    if (t.slot >= 1 && t.slot <= slots && !known[size_t(t.slot)]) {
      known[size_t(t.slot)] = true;
      again[size_t(t.slot)] = end;
    } else {
      unplaced.push_back(end);
    }
  }
  for (int slot = 1; slot <= slots && !unplaced.empty(); ++slot)
    if (!known[size_t(slot)]) {
      known[size_t(slot)] = true;
      again[size_t(slot)] = unplaced.back();
      unplaced.pop_back();
    }
  if (e.truckHealth > 0)
    for (int slot = 1; slot <= slots; ++slot) {
      if (again[size_t(slot)] + 1 > kTankLookAhead) continue;
      for (int speed = 5; speed <= 10; ++speed)
        for (int lift = 3; lift <= 8; ++lift)
          ShellPath({speed, lift, truckX + tank::kTruckGunX + 2 * slot, 180, 0}, again[size_t(slot)] + 1,
                    ticks, kSure / 36, dangers);
    }
  if (bombX != -1000) {
    // Its fall from under the chopper is the same every time: the row it
    // has reached tells how long it has fallen.
    int x = 0, y = 110, dx = 4, dy = 1, age = 0;
    while (y < bombY && age < 60) {
      if (age > 8) ++dx;
      y += dy;
      if (age > 7) ++dy;
      ++age;
    }
    x = bombX;
    for (int f = 1; f <= kTankLookAhead; ++f) {
      x -= dx;
      if (age > 8) ++dx;
      y += dy;
      if (age > 7) ++dy;
      ++age;
      if (y > 180) {
        dangers.push_back({x, f, 24, 1000});
        break;
      }
    }
  } else if (e.hoverFrames >= 0) {
    // It drops when it has hovered twenty frames, and the missile lands
    // 121 to the left.
    const int f = 20 - e.hoverFrames + 19;
    if (f <= kTankLookAhead) dangers.push_back({e.chopperX - 121, f, 24, 1000});
  }

  // The chance that a shell fired from each tank x 0..120 next frame strikes
  // the truck: where the truck may be by then (its beat, a turn at each end
  // and one in twenty at random every frame), against the truck's columns in
  // the two rows where a shell can meet it.
  std::vector<double> odds(121, 0.0);
  if (e.truckHealth > 0) {
    constexpr int kRows[2] = {176, 185};
    int lo[2] = {tank::kTruckMaxWidth, tank::kTruckMaxWidth}, hi[2] = {-1, -1};
    for (int r = 0; r < 2; ++r)
      for (int dx = 0; dx < tank::kTruckMaxWidth; ++dx) {
        const int x = truckX + dx;
        if (x < 0 || x >= 320 || v[kRows[r] * 320 + x] < tank::kTruckColourFirst) continue;
        lo[r] = std::min(lo[r], dx);
        hi[r] = std::max(hi[r], dx);
      }
    // The frames at which the shell steps: even clock ticks from next frame.
    int stepAt[23] = {};
    for (int j = 1, n = 0; n < 23 && j < 80; ++j)
      if (ticks.even[j]) stepAt[n++] = j;
    // Step 20 (index 19) puts it at muzzle + 160, row 176; step 21 at + 168,
    // row 185; each stands until the next step.
    constexpr int kLo = 160, kHi = 290;
    double left[kHi] = {}, right[kHi] = {};
    const int truckAt = std::clamp(truckX, kLo, kHi - 1);
    (truckGoingLeft ? left : right)[truckAt] = 1.0;
    double miss[121];
    std::fill(std::begin(miss), std::end(miss), 1.0);
    for (int j = 1; j <= stepAt[21]; ++j) {
      double l[kHi] = {}, r[kHi] = {};
      for (int x = kLo; x < kHi; ++x) {
        for (int goingLeft = 0; goingLeft < 2; ++goingLeft) {
          const double p = goingLeft ? left[x] : right[x];
          if (p == 0) continue;
          const bool turnAtEnd = goingLeft ? x < 180 : x > 260;
          const double turn = turnAtEnd ? 1.0 : 0.05;
          const int toLeft = std::max(x - 2, kLo), toRight = std::min(x + 2, kHi - 1);
          // Turned, then moved; or moved on.
          if (goingLeft) {
            r[toRight] += p * turn;
            l[toLeft] += p * (1 - turn);
          } else {
            l[toLeft] += p * turn;
            r[toRight] += p * (1 - turn);
          }
        }
      }
      std::copy(std::begin(l), std::end(l), left);
      std::copy(std::begin(r), std::end(r), right);
      int row = -1, offset = 0;
      if (j >= stepAt[19] && j < stepAt[20]) row = 0, offset = 160;
      if (j >= stepAt[20] && j < stepAt[21]) row = 1, offset = 168;
      if (row < 0 || hi[row] < 0) continue;
      // The chance the truck's left edge lies in [at - hi, at - lo].
      double below[kHi + 1] = {};
      for (int x = kLo; x < kHi; ++x) below[x + 1] = below[x] + left[x] + right[x];
      auto upTo = [&](int x) { return below[std::clamp(x, kLo, kHi)]; };
      for (int tx = 0; tx <= 120; ++tx) {
        const int at = tx + tank::kTankMuzzleX + offset;
        miss[tx] *= 1 - std::min(1.0, upTo(at - lo[row] + 1) - upTo(at - hi[row]));
      }
    }
    for (int tx = 0; tx <= 120; ++tx) odds[size_t(tx)] = 1 - miss[tx];
  }

  // The tank's own columns, as the screen shows them in its rows.
  int lo = tank::kTankMaxWidth, hi = -1;
  for (int y = tank::kStripTop + 1; y <= tank::kGroundLine; ++y)
    for (int dx = 0; dx < tank::kTankMaxWidth; ++dx) {
      const int x = tankX + dx;
      if (x < 0 || x > 319 || v[y * 320 + x] >= tank::kTankColourLimit) continue;
      lo = std::min(lo, dx);
      hi = std::max(hi, dx);
    }
  if (hi < 0) lo = 0, hi = tank::kTankMaxWidth - 1;

  // Where to fire from: where the shells come down on the truck most often.
  int firingX = std::clamp(tankX, 0, 120);
  for (int x = 2; x <= 120; ++x)
    if (odds[size_t(x)] > odds[size_t(firingX)] + 0.02) firingX = x;
  // The shells' cost by frame and column, summed along each row, so that a
  // stretch of the strip costs two lookups; the chopper's missile by its reach.
  static int column[kTankLookAhead + 1][322];
  std::memset(column, 0, sizeof column);
  std::vector<Danger> blasts;
  for (const Danger& d : dangers) {
    if (d.reach != 0) blasts.push_back(d);
    else if (d.x >= 0 && d.x < 320) column[d.frame][d.x + 1] += d.cost;
  }
  for (int f = 1; f <= kTankLookAhead; ++f)
    for (int x = 1; x <= 321; ++x) column[f][x] += column[f][x - 1];
  auto stretch = [](int f, int a, int b) {
    a = std::clamp(a, 0, 320);
    b = std::clamp(b + 1, 0, 321);
    return a < b ? column[f][b] - column[f][a] : 0;
  };
  int bestX = tankX, bestCost = 1 << 30;
  for (int target = 2; target <= 120; target += 2) {
    int x = tankX, cost = 2 * std::abs(target - firingX);
    for (int f = 1; f <= kTankLookAhead; ++f) {
      x += TankStep(target - x) * (target > x ? 1 : -1);
      cost += stretch(f, x + lo, x + hi);
      for (const Danger& d : blasts)
        if ((d.frame == f || d.frame == f - 1) && std::abs(d.x - (x + 28)) < d.reach) cost += d.cost;
    }
    if (cost < bestCost) {
      bestCost = cost;
      bestX = target;
    }
  }
  HeadlessMouseMove(bestX, 100);

  // A transporter the missile meets: it lands 72 to the right in 18 moves
  // while the transporter comes 54 nearer.
  const int landing = tankX + tank::kTankMuzzleX + 72;
  if (frames_ >= e.missileUntil && transporter != -1000 &&
      std::abs(landing - (transporter - 54 + 22)) < 12) {
    HeadlessMouseButton(2, true);
    HeadlessMouseButton(2, false);
    e.missileUntil = frames_ + 26;
    ++log_.back().actions;
  }
  // The shell leaves next frame, after the tank's step towards the mouse.
  const int next = std::clamp(tankX + TankStep(bestX - tankX) * (bestX > tankX ? 1 : -1), 0, 120);
  const int busy = own + e.ownGone[0] + e.ownGone[1] + e.ownFired[0] + e.ownFired[1];
  e.ownFired = {0, e.ownFired[0]};
  if (busy < e.figures.value[1] && odds[size_t(next)] >= kTankFireOdds) {
    Press(now, 1);
    e.ownFired[0] = 1;
    ++log_.back().actions;
  }
}

// ---- The Tomahawk mission: fly low, climb or sink out of the shells' way,
// dive when the dive ends on a target still standing ----

namespace {

constexpr int kCruiseRow = 128;

// The missile's step towards the mouse's row, as the player has learnt it.
int TomahawkStepFor(int d) {
  const int a = std::abs(d);
  const int step = a <= 5 ? 0 : a <= 15 ? 1 : a <= 23 ? 2 : a <= 47 ? 3 : a <= 63 ? 4 : 6;
  return d < 0 ? -step : step;
}

}  // namespace

void PlayerBot::PlayTomahawk(uint64_t now) {
  Eyes& e = *eyes_;
  const uint8_t* v = VideoMemory();
  if (e.missileShapes.empty()) {
    const std::string& file = DataFile(tomahawk::kDataFile);
    const std::string& banks = DataFile("TRVI.DAT");
    for (uint16_t at : {tomahawk::kImageLevelA, tomahawk::kImageLevelB, tomahawk::kImageClimbing,
                        tomahawk::kImageDiving})
      e.missileShapes.push_back(Sprite(file, tomahawk::kTomahawkImagesAt + at));
    // The mission's screens as the data file lays them out: its targets,
    // their width and the picture of each one destroyed.
    int layout = 0;
    for (int k = 0; k < tomahawk::kLayoutCount; ++k)
      if (tomahawk::TomahawkLayoutMissions[k] == e.mission) layout = k;
    const size_t base = tomahawk::kLayoutsAt + size_t(tomahawk::kLayoutBytes) * size_t(layout);
    e.screens.assign(tomahawk::kScreens, {});
    e.guns.assign(tomahawk::kScreens, {});
    for (int sc = 0; sc < tomahawk::kScreens; ++sc)
      for (int i = 0; i < tomahawk::kObjects; ++i) {
        const size_t at = base + size_t(sc) * tomahawk::kScreenBytes + size_t(i) * 5;
        if (at + 5 > file.size()) continue;
        const uint8_t kind = uint8_t(file[at]);
        const int x = uint8_t(file[at + 2]) | uint8_t(file[at + 3]) << 8, y = uint8_t(file[at + 4]);
        // A gun fires from nine columns in, from row 151.
        if (kind == kGunKind) e.guns[size_t(sc)].push_back(x + 9);
        if (!tomahawk::IsTargetKind(kind)) continue;
        const int width = uint8_t(banks[SpriteIndex1[kind]]);
        e.screens[size_t(sc)].push_back(
            {kind, x, tomahawk::kStripTop + y, width, Sprite(banks, SpriteIndex1[kind + 3 * kBuildingStageStep])});
      }
    e.still.Start(v, 160);
  }
  e.still.Changed(v, e.changed);
  // The missile: near where its speed brings it, or anywhere it shows.
  std::vector<Seen> seen;
  FindAt(v, e.changed, e.missileShapes, seen);
  const Seen* missile = nullptr;
  int bestD = 1 << 30;
  for (const Seen& m : seen) {
    const int d = e.missileSeen ? std::abs(m.x - (e.missileX + e.speed)) + std::abs(m.y - e.missileY)
                                : 0;
    if (d < bestD) missile = &m, bestD = d;
  }
  // The shells: single pixels of the flak's colour that were not there.
  std::vector<Point> flak;
  for (int at : e.changed) {
    const int x = at % 320, y = at / 320;
    // (The missile is drawn in neither colour, so a shell over it shows.)
    if (y < tomahawk::kStripTop && (v[at] == 15 || v[at] == 16)) flak.push_back({x, y});
  }
  e.flakBefore.swap(e.flak);
  e.flak = flak;
  if (missile == nullptr) return;
  if (e.diving && (missile->y < e.missileY || missile->x < e.missileX)) {
    // The next missile, off the launcher.
    e.screen = 1;
    e.diving = false;
  } else if (e.missileSeen && missile->x < e.missileX - 40) {
    // A new screen: the first again when the missile leaves the launcher.
    if (missile->x > 60 || e.diving) e.screen = 1, e.diving = false;
    else ++e.screen;
  } else if (e.missileSeen && missile->x > e.missileX && missile->x - e.missileX < 20 &&
             frames_ > e.missileFrame) {
    // Its speed over the frames since it was last made out.
    e.speed = (missile->x - e.missileX) / int(frames_ - e.missileFrame);
  }
  e.missileFrame = frames_;
  if (!e.missileSeen) e.screen = 1;
  e.missileSeen = true;
  e.missileX = missile->x;
  e.missileY = missile->y;
  if (e.diving || e.speed == 0 || e.screen < 1 || e.screen > tomahawk::kScreens) return;

  // A dive whose edge lands within a standing target's span destroys it.
  const int landing = e.missileX + ((180 - e.missileY) / 3 + 1) * e.speed;
  for (const Eyes::Ground& g : e.screens[size_t(e.screen - 1)]) {
    if (Shows(v, g.wreck, g.x, g.y, 10)) continue;
    if (landing >= g.x + 1 && landing <= g.x + 2 * (g.width / 2) - 1) {
      Press(now, 1);
      e.diving = true;
      ++log_.back().actions;
      return;
    }
  }
  // The shells near enough to matter in the next frames, moving straight:
  // each one's step from where a shell stood the frame before.
  struct Shell {
    int x, y, dx, up;
  };
  std::vector<Shell> near;
  for (const Point& f : e.flak) {
    if (std::abs(f.x - e.missileX) >= 80 || std::abs(f.y - e.missileY) >= 80) continue;
    bool known = false;
    for (const Point& b : e.flakBefore) {
      const int dx = f.x - b.x, up = b.y - f.y;
      if (dx >= -4 && dx <= 4 && up >= 1 && up <= 4) {
        near.push_back({f.x, f.y, dx, up});
        known = true;
        break;
      }
    }
    // A shell just fired: its gun and its first step tell its way.
    for (int gun : e.guns[size_t(e.screen - 1)]) {
      const int dx = f.x - gun, up = 151 - f.y;
      if (!known && dx >= -4 && dx <= 4 && up >= 1 && up <= 4) {
        near.push_back({f.x, f.y, dx, up});
        known = true;
      }
    }
  }
  int bestRow = e.missileY, bestCost = 1 << 30;
  for (int row = 10; row <= 149; row += 3) {
    int x = e.missileX, y = e.missileY, cost = std::abs(row - kCruiseRow);
    for (int f = 1; f <= 8; ++f) {
      x += e.speed;
      y += TomahawkStepFor(row - y);
      for (const Shell& sh : near) {
        const int sx = sh.x + f * sh.dx, sy = sh.y - f * sh.up;
        if (sx > 0 && sx < 320 && sy > 0 && std::abs(y + 2 - sy) < 3 && std::abs(x + 5 - sx) < 7)
          cost += 1000 / f;
      }
    }
    if (cost < bestCost) {
      bestCost = cost;
      bestRow = row;
    }
  }
  HeadlessMouseMove(3, bestRow);
}
