/*
 * Scales an image in two passes: WidenRow stretches a source row to the output width, then
 * FinalRow blends two widened rows into one output row. BuildColumnRuns must first turn the column
 * map into runs for WidenRow.
 */
#include "platform/row_scaler.h"

#include <cstring>

// w is b's share out of 256, from 0 to 256. Red and blue share one multiply, since the gap between
// them holds each product.
uint32_t BlendPixels(uint32_t a, uint32_t b, int w) {
  const uint32_t rb = ((a & 0xFF00FF) * (256 - w) + (b & 0xFF00FF) * w) >> 8;
  const uint32_t g = ((a & 0x00FF00) * (256 - w) + (b & 0x00FF00) * w) >> 8;
  return 0xFF000000u | (rb & 0xFF00FF) | (g & 0x00FF00);
}

void BuildColumnRuns(const AxisMap& columns, int outW, ColumnRuns* r) {
  r->runs.clear();
  r->width = outW;
  r->valid = true;
  int x = 0;
  while (x < outW) {
    // Either loop below takes at least one column, so x always advances; a run starting on a
    // blended column has count 0.
    ColumnRuns::Run run{columns.first[x], 0, 0, 0};
    while (x < outW && columns.weight[x] == 0 && columns.first[x] == run.source) {
      ++run.count;
      ++x;
    }
    run.seamFirst = x;
    while (x < outW && columns.weight[x] != 0) {
      ++run.seams;
      ++x;
    }
    r->runs.push_back(run);
  }
}

void WidenRow(const uint32_t* in, const AxisMap& columns, const ColumnRuns& runs, uint32_t* out) {
  uint32_t* o = out;
  for (const ColumnRuns::Run& run : runs.runs) {
    const uint32_t p = in[run.source];
    for (int i = 0; i < run.count; ++i) *o++ = p;
    for (int i = 0; i < run.seams; ++i) {
      const int x = run.seamFirst + i;
      *o++ = BlendPixels(in[columns.first[x]], in[columns.second[x]], columns.weight[x]);
    }
  }
}

void FinalRow(const uint32_t* wideRows, const AxisMap& rows, int y, int outW, uint32_t* out) {
  const uint32_t* a = wideRows + static_cast<size_t>(rows.first[y]) * outW;
  const int wt = rows.weight[y];
  // Weight 0 means the row is a plain copy, and rows.second is not read.
  if (!wt) {
    std::memcpy(out, a, sizeof(uint32_t) * outW);
    return;
  }
  const uint32_t* b = wideRows + static_cast<size_t>(rows.second[y]) * outW;
  for (int x = 0; x < outW; ++x) out[x] = BlendPixels(a[x], b[x], wt);
}
