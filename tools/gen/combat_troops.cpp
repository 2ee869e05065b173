// The running men of the three lanes: one soldier in desert fatigues drawn
// from a jointed figure, pose by pose, at the size of each lane. Frames
// 0..7 run, 8..12 drop to one knee and aim, 14..18 duck into a crouch,
// 20..23 fall forward, shot, and 23 is the body the field keeps.
#include <algorithm>
#include <cmath>
#include <string>

#include "combat_art.h"
#include "missions/combat/combat_data.h"

namespace {

constexpr double kDeg = M_PI / 180;

struct Vec {
  double x, y;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(Vec a, double k) { return {a.x * k, a.y * k}; }
// A limb of length `len` hanging at `deg` from straight down, forward
// (to the right, where he runs) positive.
Vec Down(double len, double deg) { return {std::sin(deg * kDeg) * len, std::cos(deg * kDeg) * len}; }

// One pose of the figure, in degrees.
struct Pose {
  double lean = 15;               // torso from upright, forward positive
  double thighA = 0, kneeA = 10;  // near leg: thigh from down, knee bend
  double thighB = 0, kneeB = 10;  // far leg
  enum Rifle { Port, Shoulder, High, Flung, Lying } rifle = Port;
  double tilt = 0;                // the whole body pitched forward (falls)
  double head = 0;                // head bowed forward
  int blood = 0;                  // 0 none, 1 the shot, 2 spatter, 3 the pool
  bool kneel = false;             // the far knee rests on the ground
};

// The running cycle: the near leg at phase t, the far leg half a cycle on.
Pose Run(int frame) {
  Pose p;
  double t = frame / 8.0 * 2 * M_PI;
  auto leg = [](double ph, double& thigh, double& knee) {
    thigh = 40 * std::sin(ph);
    knee = 12 + 88 * std::pow(std::max(0.0, std::cos(ph)), 1.4);
  };
  leg(t, p.thighA, p.kneeA);
  leg(t + M_PI, p.thighB, p.kneeB);
  p.lean = 17 + 3 * std::cos(2 * t);
  return p;
}

Pose Make(double lean, double ta, double ka, double tb, double kb, Pose::Rifle r,
          double tilt = 0, int blood = 0, bool kneel = false, double head = 0) {
  Pose p;
  p.lean = lean;
  p.thighA = ta, p.kneeA = ka, p.thighB = tb, p.kneeB = kb;
  p.rifle = r;
  p.tilt = tilt;
  p.blood = blood;
  p.kneel = kneel;
  p.head = head;
  return p;
}

Pose FramePose(int f) {
  using P = Pose;
  switch (f) {
    case 8: return Make(6, 34, 8, -24, 40, P::Port);               // digs his heels in
    case 9: return Make(10, 62, 78, 4, 100, P::Port);              // drops
    case 10: return Make(8, 78, 96, 24, 120, P::Shoulder, 0, 0, true);   // on one knee
    case 11: return Make(4, 82, 96, 28, 122, P::Shoulder, 0, 0, true);   // aims: the pause
    case 12: return Make(24, 60, 80, -6, 96, P::Port);             // up again
    case 13: return Make(20, 30, 30, -20, 60, P::Port);
    case 14: return Make(30, 20, 40, -16, 54, P::Port);            // ducks
    case 15: return Make(38, 56, 92, 20, 104, P::High);            // down low
    case 16: return Make(44, 76, 124, 44, 130, P::High, 0, 0, false, 20);
    case 17: return Make(46, 80, 130, 48, 134, P::High, 0, 0, false, 30);  // the pause
    case 18: return Make(32, 50, 86, 6, 100, P::Port);             // rises
    case 19: return Make(22, 30, 40, -22, 60, P::Port);
    case 20: return Make(-16, 12, 20, -26, 30, P::Flung, 0, 1);    // shot
    case 21: return Make(10, 20, 60, -10, 70, P::Flung, 38, 2);    // pitches forward
    case 22: return Make(20, 10, 30, -6, 40, P::Lying, 72, 2);
    case 23: return Make(14, 6, 16, -4, 20, P::Lying, 90, 3);      // the body
    default: return Run(f);
  }
}

// The figure's joints at scale s, hip at the origin, y down.
struct Joints {
  Vec hip, shoulder, neck, head;
  Vec kneeA, footA, toeA, kneeB, footB, toeB;
  Vec handRear, handFront, elbowNear, elbowFar;
  Vec stock, muzzle;
};

// Elbow of an arm from shoulder to hand, bent downward.
Vec Elbow(Vec s, Vec h, double upper, double fore) {
  Vec d = h - s;
  double dist = std::max(0.01, std::hypot(d.x, d.y));
  double reach = std::min(dist, upper + fore - 0.01);
  double a = std::acos(std::clamp((upper * upper + reach * reach - fore * fore) / (2 * upper * reach), -1.0, 1.0));
  double base = std::atan2(d.y, d.x);
  double ang = base + a;  // bend to the low side
  Vec e{s.x + std::cos(ang) * upper, s.y + std::sin(ang) * upper};
  if (e.y < s.y + (h.y - s.y) * 0.5 - 0.5) e = {s.x + std::cos(base - a) * upper, s.y + std::sin(base - a) * upper};
  return e;
}

Joints Skeleton(const Pose& p, double s) {
  Joints j;
  const double thigh = 11 * s, shin = 11 * s, torso = 14 * s;
  j.hip = {0, 0};
  j.shoulder = j.hip + Vec{std::sin(p.lean * kDeg), -std::cos(p.lean * kDeg)} * torso;
  double headAng = p.lean + p.head;
  j.neck = j.shoulder + Vec{std::sin(headAng * kDeg), -std::cos(headAng * kDeg)} * (1.6 * s);
  j.head = j.neck + Vec{std::sin(headAng * kDeg), -std::cos(headAng * kDeg)} * (3.2 * s);
  j.kneeA = j.hip + Down(thigh, p.thighA);
  j.footA = j.kneeA + Down(shin, p.thighA - p.kneeA);
  j.toeA = j.footA + Down(4 * s, p.thighA - p.kneeA + 90);
  j.kneeB = j.hip + Down(thigh, p.thighB);
  j.footB = j.kneeB + Down(shin, p.thighB - p.kneeB);
  j.toeB = j.footB + Down(4 * s, p.thighB - p.kneeB + 90);
  // The rifle and the hands on it.
  Vec sh = j.shoulder;
  switch (p.rifle) {
    case Pose::Port:  // at the ready, low across the body, muzzle forward
      j.handRear = sh + Vec{2.5, 8.5} * s;
      j.handFront = sh + Vec{8.5, 4.5} * s;
      j.stock = sh + Vec{-1, 10.5} * s;
      j.muzzle = sh + Vec{15, 0.5} * s;
      break;
    case Pose::Shoulder:  // butt in the shoulder, aimed level at the town
      j.handRear = sh + Vec{3, 2} * s;
      j.handFront = sh + Vec{9, 1} * s;
      j.stock = sh + Vec{-1, 0.5} * s;
      j.muzzle = sh + Vec{17, -2.5} * s;
      break;
    case Pose::High:  // upright between the knees, head down
      j.handRear = sh + Vec{4, 5} * s;
      j.handFront = sh + Vec{5, -1} * s;
      j.stock = sh + Vec{5, 12} * s;
      j.muzzle = sh + Vec{3, -8} * s;
      break;
    case Pose::Flung:  // thrown up and away as he is hit
      j.handRear = sh + Vec{-4, -6} * s;
      j.handFront = sh + Vec{5, -8} * s;
      j.stock = sh + Vec{-2, -14} * s;
      j.muzzle = sh + Vec{12, -20} * s;
      break;
    case Pose::Lying:  // fallen beside him
      j.handRear = sh + Vec{4, 5} * s;
      j.handFront = sh + Vec{8, 2} * s;
      j.stock = sh + Vec{-12, 9} * s;
      j.muzzle = sh + Vec{4, 9} * s;
      break;
  }
  j.elbowFar = Elbow(sh, j.handRear, 8 * s, 7 * s);
  j.elbowNear = Elbow(sh, j.handFront, 8 * s, 7 * s);
  // A fall pitches the body about the feet; the rifle when lying stays
  // on the ground.
  if (p.tilt != 0) {
    Vec pivot = j.footA.y > j.footB.y ? j.footA : j.footB;
    double a = p.tilt * kDeg, c = std::cos(a), sn = std::sin(a);
    auto rot = [&](Vec& v) {
      Vec d = v - pivot;
      v = pivot + Vec{d.x * c - d.y * sn, d.x * sn + d.y * c};
    };
    for (Vec* v : {&j.hip, &j.shoulder, &j.neck, &j.head, &j.kneeA, &j.footA, &j.toeA, &j.kneeB,
                   &j.footB, &j.toeB, &j.handRear, &j.handFront, &j.elbowNear, &j.elbowFar})
      rot(*v);
    if (p.rifle != Pose::Lying) {
      rot(j.stock);
      rot(j.muzzle);
    } else {
      j.stock = {j.hip.x - 6 * s, j.hip.y + 2 * s};
      j.muzzle = {j.shoulder.x + 8 * s, j.shoulder.y + 3 * s};
    }
  }
  return j;
}

// Draws the figure with its lowest point on row `ground`, hips at `hipX`.
IndexArt DrawMan(const Pose& p, double s, int width, int height, int ground, double hipX) {
  using namespace ink;
  Joints j = Skeleton(p, s);
  // Stand him on the ground.
  double low = -1e9;
  for (Vec v : {j.footA, j.footB, j.toeA, j.toeB, j.hip, j.head, j.shoulder, j.kneeA, j.kneeB})
    low = std::max(low, v.y);
  double lift = p.tilt > 60 ? 1.6 * s : 1.2 * s;  // half the boot / body thickness
  Vec off{hipX, ground - low - lift};
  auto P = [&](Vec v) { return v + off; };
  IndexArt a(width, height);
  auto limb = [&](Vec from, Vec to, double w, int16_t col) {
    Vec f = P(from), t = P(to);
    a.line(f.x, f.y, t.x, t.y, w, col);
  };
  const double tw = std::max(1.6, 5.0 * s), sw = std::max(1.4, 4.0 * s), aw = std::max(1.3, 3.2 * s);
  // Far side first, in shade.
  limb(j.shoulder, j.elbowFar, aw, kKhaki0);
  limb(j.elbowFar, j.handRear, aw * 0.9, kKhaki0);
  limb(j.hip, j.kneeB, tw, kKhaki0);
  limb(j.kneeB, j.footB, sw, kKhaki0);
  limb(j.footB, j.toeB, std::max(1.2, 2.6 * s), kBoot);
  // Backpack on the far side of the torso.
  {
    Vec back{-std::cos(p.lean * kDeg + p.tilt * kDeg), -std::sin(p.lean * kDeg + p.tilt * kDeg)};
    Vec top = P(j.shoulder + back * (2.6 * s)), bot = P(j.hip + (j.shoulder - j.hip) * 0.35 + back * (2.8 * s));
    a.line(top.x, top.y, bot.x, bot.y, std::max(2.0, 4.6 * s), kDesert0);
  }
  // Torso: a tapered slab from hip to shoulder.
  {
    Vec h = P(j.hip), sh = P(j.shoulder);
    Vec d = sh - h;
    double len = std::max(0.01, std::hypot(d.x, d.y));
    Vec n{-d.y / len, d.x / len};  // to his back
    double wh = 3.5 * s, ws = 4.4 * s;
    a.poly({{h.x + n.x * wh, h.y + n.y * wh}, {h.x - n.x * wh, h.y - n.y * wh},
            {sh.x - n.x * ws, sh.y - n.y * ws}, {sh.x + n.x * ws, sh.y + n.y * ws}},
           kKhaki2);
    // The shaded back half.
    a.poly({{h.x + n.x * wh, h.y + n.y * wh}, {h.x + n.x * 0.6, h.y + n.y * 0.6},
            {sh.x + n.x * 0.6, sh.y + n.y * 0.6}, {sh.x + n.x * ws, sh.y + n.y * ws}},
           kKhaki1);
    // Belt, and the webbing of his load-bearing vest over the shoulder.
    Vec b = P(j.hip + (j.shoulder - j.hip) * 0.12);
    a.line(b.x + n.x * wh, b.y + n.y * wh, b.x - n.x * wh, b.y - n.y * wh, std::max(1.0, 1.3 * s), kBlotch0);
    Vec s1 = P(j.shoulder + (j.hip - j.shoulder) * 0.08), b1 = P(j.hip + (j.shoulder - j.hip) * 0.15);
    a.line(s1.x - n.x * 1.2 * s, s1.y - n.y * 1.2 * s, b1.x - n.x * 2.2 * s, b1.y - n.y * 2.2 * s, 1, kBlotch0);
    // Ammunition pouches on the belt.
    a.rect(int(b.x - n.x * 1.8 * s), int(b.y - 1.6 * s), s > 0.8 ? 2 : 1, 2, kKhaki0);
  }
  // Near leg.
  limb(j.hip, j.kneeA, tw, kKhaki2);
  limb(j.kneeA, j.footA, sw, kKhaki1);
  limb(j.footA, j.toeA, std::max(1.2, 2.6 * s), kBoot);
  // The pattern: brown blotches on the cloth, a few per limb.
  for (Vec v : {j.hip + (j.kneeA - j.hip) * 0.3, j.hip + (j.kneeA - j.hip) * 0.75,
                j.shoulder + (j.hip - j.shoulder) * 0.35, j.shoulder + (j.hip - j.shoulder) * 0.7,
                j.kneeA + (j.footA - j.kneeA) * 0.45})
    if (s > 0.6) {
      Vec q = P(v);
      a.px(int(q.x), int(q.y), kBlotch1);
      if (s > 0.8) a.px(int(q.x) + 1, int(q.y) + 1, kBlotch0);
    }
  // Head: face, helmet with its brim, lit from the left.
  {
    Vec h = P(j.head);
    double r = 3.0 * s;
    a.ellipse(h.x + 0.4 * s, h.y + 0.6 * s, r * 0.8, r * 0.95, kSkin1);
    a.px(int(h.x + r * 0.7), int(h.y + 0.8 * s), kSkin0);
    double ha = (p.lean + p.head + p.tilt) * kDeg;
    Vec up{std::sin(ha), -std::cos(ha)};
    Vec hc = h + up * (1.1 * s);
    a.ellipse(hc.x - 0.3 * s, hc.y, r * 1.25, r * 1.0, kKhaki0);
    a.ellipse(hc.x - 0.9 * s, hc.y - 0.6 * s, r * 0.6, r * 0.45, kKhaki1);
    Vec br = h + up * (0.2 * s);
    Vec side{up.y * -1, up.x};
    a.line(br.x - side.x * r * 1.3, br.y - side.y * r * 1.3, br.x + side.x * r * 1.3, br.y + side.y * r * 1.3,
           std::max(1.0, 1.2 * s), kDesert0);
  }
  // Rifle, then the near arm over it.
  {
    Vec st = P(j.stock), mz = P(j.muzzle);
    a.line(st.x, st.y, mz.x, mz.y, std::max(1.0, 1.5 * s), kGun0);
    Vec mid = st + (mz - st) * 0.22;
    a.line(st.x, st.y, mid.x, mid.y, std::max(1.2, 2.3 * s), kWood1);
    Vec mag = st + (mz - st) * 0.45;
    Vec dn{-(mz - st).y, (mz - st).x};
    double dl = std::max(0.01, std::hypot(dn.x, dn.y));
    if (dn.y < 0) dn = dn * -1;
    a.line(mag.x, mag.y, mag.x + dn.x / dl * 2.5 * s, mag.y + dn.y / dl * 2.5 * s, std::max(1.0, 1.4 * s), kGun1);
  }
  limb(j.shoulder, j.elbowNear, aw, kKhaki2);
  limb(j.elbowNear, j.handFront, aw * 0.9, kKhaki2);
  {
    Vec hf = P(j.handFront), hr = P(j.handRear);
    a.rect(int(std::floor(hf.x)), int(std::floor(hf.y)), s > 0.75 ? 2 : 1, s > 0.75 ? 2 : 1, kSkin1);
    a.px(int(std::floor(hr.x)), int(std::floor(hr.y)), kSkin0);
  }
  a.outline(kOutline);
  // Whatever the pose, his lowest pixel rests on the row under `ground`.
  {
    int lowest = -1;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (a.opaque(x, y)) lowest = y;
    int shift = ground + 1 - lowest;
    if (lowest >= 0 && shift != 0) {
      IndexArt moved(width, height);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
          if (a.opaque(x, y)) moved.px(x, y + shift, a.at(x, y));
      a = moved;
      off.y += shift;
    }
  }
  // A shadow on the ground under him while he is on his feet, so he runs on
  // the field rather than over it.
  if (p.tilt == 0) {
    Vec h = P(j.hip);
    for (int x = int(h.x - 7 * s); x <= int(h.x + 7 * s); ++x)
      for (int y = ground; y <= ground + 1; ++y)
        if (!a.opaque(x, y) && std::abs(x - h.x) < 7 * s - (y - ground) * 2) a.px(x, y, kShadow);
  }
  // Blood last, over the outline, in the two entries bloodless mode recolours.
  if (p.blood > 0) {
    Vec chest = P(j.shoulder + (j.hip - j.shoulder) * 0.3);
    if (p.blood == 1) {
      // The exit spray, thrown back behind him.
      const double spray[][2] = {{-3, -1}, {-5, -2}, {-6, 0}, {-8, -3}, {-4, 1}, {-9, -1}, {-7, 2}, {-2, 0}};
      for (auto& d : spray) a.px(int(chest.x + d[0] * s), int(chest.y + d[1] * s), kBlood);
      a.rect(int(chest.x), int(chest.y), 2, 2, kBloodDark);
      a.px(int(chest.x) + 1, int(chest.y), kBlood);
    } else if (p.blood == 2) {
      a.rect(int(chest.x - 1), int(chest.y), 2, 2, kBloodDark);
      a.px(int(chest.x - 3 * s), int(chest.y - 4 * s), kBlood);
      a.px(int(chest.x - 5 * s), int(chest.y - 2 * s), kBlood);
      a.px(int(chest.x - 1), int(chest.y + 1), kBlood);
    } else {
      // A pool spreading on the ground under his chest.
      double cy = ground - 0.5;
      for (int yy = int(cy) - 1; yy <= int(cy) + 1; ++yy)
        for (int xx = int(chest.x - 5 * s); xx <= int(chest.x + 6 * s); ++xx) {
          double d = std::hypot((xx - chest.x) / (5.5 * s), (yy - cy) / 1.6);
          if (d > 1) continue;
          if (a.opaque(xx, yy) && yy < cy) continue;
          a.px(xx, yy, d < 0.55 ? kBlood : kBloodDark);
        }
      a.px(int(chest.x), int(chest.y - 1), kBloodDark);
      a.px(int(chest.x) + 1, int(chest.y - 1), kBloodDark);
    }
  }
  return a;
}

struct Lane {
  double scale;
  int width, height, ground;  // ground: the row the feet stand on
};

// Feet on rows 149, 160 and 172 of the screen: far, middle, near.
Lane LaneOf(int lane) {
  switch (lane) {
    case 1: return {1.08, 76, 56, 172 - combat::kLaneY[1]};
    case 2: return {0.86, 62, 45, 160 - combat::kLaneY[2]};
    default: return {0.7, 52, 34, 149 - combat::kLaneY[3]};
  }
}

}  // namespace

Bytes MakeTroopSprites(int lane) {
  const Lane l = LaneOf(lane);
  const uint16_t* at = combat::TroopSpriteOffsets[lane];
  const size_t bytes = combat::kTroopSpritesSize[lane];
  // The whole lane shrinks together until every frame fits its slot, so
  // the man keeps one size from frame to frame.
  for (double s = l.scale; s > l.scale * 0.6; s -= 0.02) {
    Bytes block(bytes, 0);
    bool fits = true;
    std::vector<Bytes> frames;
    for (int f = 0; f < combat::kTroopFrames && fits; ++f) {
      // The body is drawn into the field at its own row; it lies on the
      // lane's ground there.
      int ground = f == 23 ? l.ground - (combat::kBodyY - combat::kLaneY[lane]) : l.ground;
      IndexArt man = DrawMan(FramePose(f), s, l.width, l.height, ground, 16 * s + 4);
      Bytes sprite = EncodeSprite(man.image(), "lane " + std::to_string(lane) + " frame " + std::to_string(f));
      size_t limit = f + 1 < combat::kTroopFrames ? at[f + 1] : bytes;
      if (at[f] + sprite.size() > limit) fits = false;
      else std::copy(sprite.begin(), sprite.end(), block.begin() + at[f]);
    }
    if (fits) return block;
  }
  GenFail("lane " + std::to_string(lane) + ": the running man does not fit his slots");
}
