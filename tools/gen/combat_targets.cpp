// TargetImages: the snipers, cut from their backdrop. Every image starts
// as the backdrop's own pixels at the target's place and only the inside
// of the opening changes, so putting any of them up, or the hidden one
// back, leaves no seam. All targets of one kind share their images, so the
// openings of a kind are painted alike on the backdrop.
#include <algorithm>
#include <cmath>
#include <string>

#include "combat_art.h"
#include "missions/combat/combat_data.h"

using combat::Layouts;
using combat::TargetDoorway;
using combat::TargetFoxhole;
using combat::TargetShape;
using combat::TargetWindow;

namespace {

// How a sniper shows at one step.
struct Pose {
  double cx = 0;     // head centre, image column
  double headY = 0;  // head centre, image row
  int facing = -1;   // the way his rifle points when he holds it
  enum Arms { Hold, Raise, Aim } arms = Hold;
  bool flash = false;
  bool hit = false;
};

// An enemy rifleman from the chest up: olive helmet and fatigues, rifle
// with a wooden stock. Lit from the left like the scenes.
void DrawSniper(IndexArt& a, const Pose& p) {
  using namespace ink;
  const double hx = p.cx + (p.hit ? 1.5 : 0), hy = p.headY - (p.hit ? 1 : 0);
  const int f = p.facing;
  // Torso and shoulders.
  a.poly({{hx - 6.5, hy + 5}, {hx + 6.5, hy + 5}, {hx + 7.5, hy + 9}, {hx + 7, hy + 20},
          {hx - 7, hy + 20}, {hx - 7.5, hy + 9}},
         kOlive1);
  a.poly({{hx - 6.5, hy + 5}, {hx - 1, hy + 5}, {hx - 2, hy + 20}, {hx - 7, hy + 20}, {hx - 7.5, hy + 9}},
         kOlive2);
  a.poly({{hx + 3, hy + 5}, {hx + 6.5, hy + 5}, {hx + 7.5, hy + 9}, {hx + 7, hy + 20}, {hx + 3.5, hy + 20}},
         kOlive0);
  // Webbing: a strap across the chest.
  a.line(hx - 5, hy + 6, hx + 4, hy + 14, 1, kWood0);
  // Neck and head.
  a.rect(int(hx - 1), int(hy + 2), 3, 3, kSkin0);
  a.ellipse(hx, hy + 0.5, 2.6, 2.9, kSkin1);
  a.px(int(hx + 1), int(hy + 1), kSkin0);
  a.px(int(hx + 2), int(hy), kSkin0);
  a.px(int(hx - 2), int(hy - 1), kSkin2);
  // Eyes in shadow under the brim, a black moustache.
  if (!p.hit) {
    a.px(int(hx - 1), int(hy), kOutline);
    a.px(int(hx + 1), int(hy), kOutline);
  } else {
    a.px(int(hx - 1), int(hy - 1), kOutline);  // thrown back, eyes up
  }
  a.rect(int(hx - 1), int(hy + 2), 3, 1, kOutline);
  // Helmet: a rounded dome and a brim, highlit on the left.
  a.ellipse(hx, hy - 1.6, 3.7, 2.7, kOlive2);
  a.rect(int(hx - 3), int(hy - 1), 7, 1, kOlive0);
  a.ellipse(hx - 1.2, hy - 2.6, 1.4, 0.9, kOlive3);
  // Arms and rifle.
  if (p.arms == Pose::Hold) {
    // Held across the chest, muzzle up.
    double mx = hx - f * 6, my = hy - 3;
    a.line(hx + f * 5, hy + 15, mx, my, 1.6, kGun0);
    a.line(hx + f * 5, hy + 15, hx + f * 3, hy + 11, 2.2, kWood1);
    a.rect(int(hx + f * 3 - 1), int(hy + 11), 2, 2, kSkin1);
    a.rect(int(hx - f * 3 - 1), int(hy + 5), 2, 2, kSkin0);
  } else if (p.arms == Pose::Raise) {
    // Coming up to the shoulder, muzzle forward and down.
    a.line(hx + f * 4, hy + 8, hx - f * 7, hy + 8, 1.6, kGun0);
    a.line(hx + f * 4, hy + 8, hx + f * 6, hy + 11, 2.2, kWood1);
    a.line(hx - f * 6, hy + 9, hx - f * 3, hy + 13, 2, kOlive2);
    a.rect(int(hx - f * 5 - 1), int(hy + 8), 2, 2, kSkin1);
  } else {
    // Aimed down at the men below: elbows out, the rifle foreshortened,
    // its muzzle towards us under his cheek.
    a.line(hx - 7, hy + 8, hx - 2, hy + 4, 2.2, kOlive2);
    a.line(hx + 7, hy + 8, hx + 2, hy + 5, 2.2, kOlive0);
    a.line(hx + 2, hy + 3, hx - 1, hy + 6, 2.4, kWood1);
    a.rect(int(hx - 2), int(hy + 5), 3, 3, kGun0);
    a.px(int(hx - 1), int(hy + 6), kGun2);
    a.rect(int(hx - 3), int(hy + 4), 2, 2, kSkin1);
    a.rect(int(hx + 2), int(hy + 5), 2, 2, kSkin0);
  }
  if (p.flash) {
    const double mx = p.arms == Pose::Aim ? hx - 0.5 : hx - f * 7, my = p.arms == Pose::Aim ? hy + 7 : hy + 8;
    for (int k = 0; k < 8; ++k) {
      double ang = k * M_PI / 4 + 0.39;
      double len = k % 2 ? 2.6 : 4.2;
      a.line(mx, my, mx + std::cos(ang) * len, my + std::sin(ang) * len, 1, kFlashOuter);
    }
    a.ellipse(mx, my, 2.2, 1.8, kFlashOuter);
    a.ellipse(mx, my, 1.3, 1.1, kFlashCore);
  }
  if (p.hit) {
    // Thrown back: the rifle falls away, blood bursts from the head and
    // spatters the wall behind.
    a.line(hx - 8, hy + 13, hx - 1, hy + 18, 1.6, kGun0);
    a.line(hx - 7, hy + 6, hx - 9, hy + 1, 2, kOlive2);
    a.line(hx + 7, hy + 6, hx + 9, hy + 1, 2, kOlive0);
    const int spray[][2] = {{3, -3}, {4, -1}, {5, -4}, {2, -5}, {6, -2}, {4, -6}, {-3, -4},
                            {5, 1},  {7, -5}, {3, 2},  {1, 3},  {-1, 4}, {2, 7},  {0, 9}};
    for (auto& s : spray) a.px(int(hx) + s[0], int(hy) + s[1], kBlood);
    a.rect(int(hx + 2), int(hy - 3), 2, 2, kBlood);
    a.rect(int(hx - 1), int(hy + 5), 2, 4, kBloodDark);
    a.px(int(hx), int(hy + 9), kBloodDark);
    a.px(int(hx), int(hy + 1), kBloodDark);
  }
}

// Where a sniper may show inside an image: the opening, or for the
// foxhole the air above its sandbags as well as the pit.
bool ShowsAt(int layout, int kind, int x, int y) {
  if (kind == TargetFoxhole) return x >= 2 && x <= 14 && y >= 1 && y <= 8;  // inside the ring
  // Behind the sandbags in the camp's windows and across the doorways.
  if (layout == 3 && kind == TargetWindow && y >= 15) return false;
  if (layout == 1 && kind == TargetDoorway && y >= 15) return false;
  if (layout == 2 && kind == TargetDoorway && y >= 18) return false;
  return InOpening(layout, kind, x, y);
}

// One image: the backdrop at (x, y), the sniper over its opening.
void PutImage(Bytes& block, size_t at, const Picture& bd, int layout, int kind, int x, int y,
              const TargetShape& s, const Pose* pose, const std::string& what) {
  IndexArt fig(s.width, s.height);
  if (pose) {
    // Never so high that the lintel cuts off his helmet.
    Pose p = *pose;
    int top = 0;
    while (top < s.height && !ShowsAt(layout, kind, int(p.cx), top)) ++top;
    p.headY = std::max(p.headY, top + 4.4);
    DrawSniper(fig, p);
  }
  if (at + 4 + size_t(s.width) * s.height > block.size() || s.width * s.height + 4 > s.stride)
    GenFail(what + ": no room for the image");
  block[at] = uint8_t(s.width - 1);
  block[at + 1] = uint8_t((s.width - 1) >> 8);
  block[at + 2] = uint8_t(s.height - 1);
  block[at + 3] = uint8_t((s.height - 1) >> 8);
  for (int j = 0; j < s.height; ++j)
    for (int i = 0; i < s.width; ++i) {
      uint8_t v = bd.at(x + i, y + j);
      if (fig.opaque(i, j) && ShowsAt(layout, kind, i, j)) v = uint8_t(fig.at(i, j));
      block[at + 4 + size_t(j) * s.width + i] = v;
    }
}

// The poses of each kind, image by image (image 0, the hidden one, has
// none). Rows are counted so that the head clears the sill by `up`.
Pose At(double cx, double sill, double up, int facing, Pose::Arms arms, bool flash = false,
        bool hit = false) {
  Pose p;
  p.cx = cx;
  p.headY = sill - up;
  p.facing = facing;
  p.arms = arms;
  p.flash = flash;
  p.hit = hit;
  return p;
}

std::vector<Pose> WindowPoses(double cx, double sill) {
  using P = Pose;
  return {
      {},                                        // 0 hidden
      At(cx, sill, 9, -1, P::Hold),              // 1 up, rifle held
      At(cx, sill, 11, -1, P::Raise),            // 2 raising it
      At(cx, sill, 11, -1, P::Aim, true),        // 3 firing
      At(cx, sill, 11, -1, P::Hold, false, true),  // 4 hit
      At(cx + 3, sill, 1, 1, P::Hold),           // 5 the helmet peeks
      At(cx + 3, sill, 4, 1, P::Hold),           // 6 eyes over the sill
      At(cx + 2, sill, 8, 1, P::Hold),           // 7 shoulders
      At(cx + 1, sill, 11, 1, P::Raise),         // 8 raising
      At(cx, sill, 11, 1, P::Aim, true),         // 9 firing
      At(cx - 2, sill, 5, 1, P::Hold),           // 10 ducking
      At(cx - 3, sill, 2, 1, P::Hold),           // 11 nearly down
  };
}

void PutKind(Bytes& block, const Picture& bd, int layout, int kind, const std::vector<Pose>& poses) {
  const combat::LayoutRecord& l = Layouts[layout];
  const TargetShape& s = l.shape[kind];
  if (int(poses.size()) != s.images) GenFail("target images: poses and images disagree");
  // Any target of the kind: they are painted alike, so their pixels agree.
  int tx = -1, ty = -1;
  for (int t = 0; t < l.targetCount; ++t)
    if (l.targets[t].kind == kind) {
      tx = l.targets[t].x;
      ty = l.targets[t].y;
      break;
    }
  for (int k = 0; k < s.images; ++k) {
    std::string what = "layout " + std::to_string(layout) + " image " + std::to_string(k);
    PutImage(block, s.firstImage + size_t(k) * s.stride, bd, layout, kind, tx, ty, s,
             k == 0 ? nullptr : &poses[k], what);
  }
}

}  // namespace

Bytes MakeTargetImages(int layout) {
  using P = Pose;
  Bytes block(combat::kTargetImagesRead[layout], 0);
  const Picture& bd = CombatBackdrop(layout + 8);
  switch (layout) {
    case 1: {
      PutKind(block, bd, 1, TargetWindow, WindowPoses(8.5, 19));
      // The gateway: he steps out from behind the left jamb, over the
      // sandbags stacked in it.
      PutKind(block, bd, 1, TargetDoorway,
              {{},
               At(10, 14, 6, 1, P::Hold),
               At(12.5, 14, 8, 1, P::Hold),
               At(15, 14, 9, -1, P::Hold),
               At(16, 14, 9, -1, P::Raise),
               At(16, 14, 9, -1, P::Aim),
               At(16, 14, 9, -1, P::Aim, true),
               At(16, 14, 9, -1, P::Hold, false, true)});
      break;
    }
    case 2: {
      PutKind(block, bd, 2, TargetWindow, WindowPoses(12, 18));
      // The shop door: out from the left, a look round, the shot as his
      // step begins, then back inside.
      PutKind(block, bd, 2, TargetDoorway,
              {{},
               At(11, 17, 6, 1, P::Hold),
               At(14, 17, 9, 1, P::Hold),
               At(18, 17, 10, -1, P::Hold),
               At(20, 17, 11, -1, P::Raise),
               At(21, 17, 11, -1, P::Aim),
               At(21, 17, 11, -1, P::Aim, true),
               At(22, 17, 10, 1, P::Raise),
               At(25, 17, 9, 1, P::Hold),
               At(28, 17, 7, 1, P::Hold),
               At(21, 17, 11, -1, P::Hold, false, true)});
      break;
    }
    case 3: {
      PutKind(block, bd, 3, TargetWindow, WindowPoses(12, 16));  // over the sandbags
      PutKind(block, bd, 3, TargetDoorway,
              {{},
               At(3, 13, 7, 1, P::Hold),
               At(5, 13, 8, 1, P::Hold),
               At(7, 13, 9, 1, P::Hold),
               At(7, 13, 9, -1, P::Raise),
               At(7, 13, 9, -1, P::Aim),
               At(7, 13, 9, -1, P::Aim, true),
               At(7, 13, 9, -1, P::Raise),
               At(7, 13, 9, -1, P::Hold, false, true)});
      PutKind(block, bd, 3, TargetFoxhole,
              {{},
               At(8, 9, 1, -1, P::Hold),
               At(8, 9, 3, -1, P::Hold),
               At(8, 9, 5, -1, P::Raise),
               At(8, 9, 5, -1, P::Aim),
               At(8, 9, 5, -1, P::Aim, true),
               At(8, 9, 5, -1, P::Hold, false, true)});
      break;
    }
    default: {
      // He walks along the wide window, left end, middle, right end, the
      // way the hit test follows him.
      const double sill = 18;
      PutKind(block, bd, 4, TargetWindow,
              {{},
               At(8, sill, 4, 1, P::Hold),
               At(8, sill, 9, 1, P::Hold),
               At(8, sill, 11, -1, P::Raise),
               At(11, sill, 10, 1, P::Hold),
               At(18, sill, 10, 1, P::Hold),
               At(22, sill, 11, -1, P::Aim, true),
               At(22, sill, 11, -1, P::Raise),
               At(30, sill, 10, 1, P::Hold),
               At(35, sill, 10, 1, P::Hold),
               At(35, sill, 5, 1, P::Hold),
               At(22, sill, 11, -1, P::Hold, false, true)});
      break;
    }
  }
  return block;
}
