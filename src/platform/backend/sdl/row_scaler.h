// The window's scaler: a picture row widened along the column map, and the
// final rows taken along the row map (window_geometry.h). Most output
// pixels repeat a source pixel and most output rows repeat a widened row;
// only the seams between two source pixels or rows are blended.
#pragma once
#include <cstdint>

#include "platform/backend/sdl/window_geometry.h"

// a and b mixed, w/256 of b (0x00RRGGBB, the result opaque).
uint32_t BlendPixels(uint32_t a, uint32_t b, int w);

// The columns of a map, grouped into runs: a run repeats one source
// pixel `count` times, then blends `seams` pixels after it.
struct ColumnRuns {
  struct Run {
    int source, count, seamFirst, seams;
  };
  int width = 0;
  bool valid = false;
  std::vector<Run> runs;
};
void BuildColumnRuns(const AxisMap& columns, int outW, ColumnRuns* runs);

// in: one source row; out: outW pixels.
void WidenRow(const uint32_t* in, const AxisMap& columns, const ColumnRuns& runs, uint32_t* out);

// Only output columns [x0, x1) of a widened row: for a change of a few
// source pixels.
void WidenSpan(const uint32_t* in, const AxisMap& columns, int x0, int x1, uint32_t* out);
// The output columns a change of source columns [s0, s1) reaches.
void OutputSpan(const AxisMap& columns, int outW, int s0, int s1, int* x0, int* x1);

// Output row y of the final picture from the widened rows (each outW
// words): a copy, or a blend of the two rows at a seam; columns [x0, x1).
void FinalRow(const uint32_t* wideRows, const AxisMap& rows, int y, int outW, uint32_t* out, int x0, int x1);
inline void FinalRow(const uint32_t* wideRows, const AxisMap& rows, int y, int outW, uint32_t* out) {
  FinalRow(wideRows, rows, y, outW, out, 0, outW);
}
