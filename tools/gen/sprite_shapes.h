// Building blocks shared by the buildings and the scenery: material ramps,
// boxes seen from the front and a little from the right, domes and
// cylinders lit from the upper left, and the wear of war (holes, soot,
// fire, rubble).
#pragma once
#include <array>

#include "sprite_art.h"

// Five tones of one material, darkest first.
using Ramp = std::array<Ink, 5>;
extern const Ramp kSandRamp, kWhiteRamp, kStoneRamp, kMetalRamp, kOliveRamp,
    kBrickRamp, kTealRamp, kGoldRamp, kLeafRamp, kWoodRamp;

// A box whose front face is (x, y) w x h; its right side and its roof
// recede `depth` pixels up and to the right, the side in shade, the roof in
// the light.
void Cuboid(SpriteArt& a, int x, int y, int w, int h, int depth, const Ramp& r,
            bool flat_roof = true);
// A row of windows: dark panes with a lit sill under each.
void Windows(SpriteArt& a, int x, int y, int count, int pane_w, int pane_h,
             int gap, Ink pane = kGlass0, Ink sill = kWhite);
// A door or arch: dark with a rounded top when `arched`.
void Door(SpriteArt& a, int x, int y, int w, int h, bool arched,
          Ink ink = kWood0);
// The upper half of an ellipse standing on row `base`, shaded as a sphere.
void Dome(SpriteArt& a, double cx, int base, double rx, double ry,
          const Ramp& r);
// An upright cylinder over columns x..x+w-1, rows y..y+h-1, shaded across.
void Cylinder(SpriteArt& a, int x, int y, int w, int h, const Ramp& r);
// Light dither of one tone into another over a rectangle (only where
// `over` is), for the texture of walls and sand.
void Dither(SpriteArt& a, int x, int y, int w, int h, Ink over, Ink with,
            int percent, uint32_t seed);

// One step darker in its own ramp, or soot.
Ink Darker(Ink ink, int steps = 1);

// The damaged stages of an intact building, drawn in the same canvas so
// that the bottom stays on the ground: 1 holed and smoke-stained, 2 broken
// open and burning, 3 a heap of rubble.
SpriteArt DamagedStage(const SpriteArt& intact, int stage, uint32_t seed);
// Soot and char over a whole sprite (wrecks), `percent` of its pixels.
void Char(SpriteArt& a, int percent, uint32_t seed);
