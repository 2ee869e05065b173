// Where the 320 x 200 picture sits in the window, and how the host pointer
// maps to the mouse driver's 640 x 200 space and back. Plain arithmetic, so
// that the window back end and its tests share one rule.
#pragma once
#include <cstdint>
#include <vector>

struct PictureRect {
  int x, y, w, h;
};

// The window in its two units: SDL reports positions in window units and
// draws in output pixels (they differ on high-density displays).
struct WindowGeometry {
  int winW, winH;    // window units
  int outW, outH;    // output pixels
  PictureRect dest;  // the picture, in output pixels
};

// The largest 4:3 area that fits the output, centred.
PictureRect FitPicture(int outW, int outH);

// How the picture fills the output: the 4:3 shape of a VGA monitor (rows
// repeated whole, seams blended), whole blocks of the monitor's pixel shape
// (5 wide to 6 tall) with no blending at all, or whole square multiples.
enum class ScalingMode : uint8_t { Vga, Integer, Square };
bool ScalingModeFromName(const char* name, ScalingMode* mode);
const char* ScalingModeName(ScalingMode mode);

// A game pixel's block in integer mode: h the largest with 200 h fitting
// the height, w nearest 5 h / 6 (halves up), made smaller until 320 w
// fits the width. False when not even 1 x 1 fits.
bool IntegerBlock(int outW, int outH, int* w, int* h);
// Where the picture goes in each mode, centred. An output too small for
// the mode's smallest whole picture gets the 4:3 fit instead.
PictureRect LayoutPicture(ScalingMode mode, int outW, int outH);
// The mode's smallest whole picture: the least window it may shrink to.
void MinimumWindow(ScalingMode mode, int* w, int* h);
// The window a start with --scale=N opens: N whole multiples of the
// mode's smallest picture.
void StartingWindow(ScalingMode mode, int scale, int* w, int* h);

// A host position (window units) as a mouse position, clamped to the space.
void HostToVirtual(const WindowGeometry& g, int wx, int wy, int* vx, int* vy);
// The host position (window units) in the middle of a mouse position's
// area, so that it maps back to the same mouse position.
void VirtualToHost(const WindowGeometry& g, int x640, int y200, int* wx, int* wy);

// One axis of the scale: whole multiples first, so that every source row
// (or column) gets the same number of device rows, then one smooth step
// to the exact size, which blends only where two source rows meet.
struct AxisMap {
  std::vector<int> first, second;
  std::vector<int> weight;  // of second, 0..256
};
void BuildAxis(int from, int to, AxisMap* map);
