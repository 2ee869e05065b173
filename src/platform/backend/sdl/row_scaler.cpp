/*
 * Scales a picture in two passes driven by axis maps: source rows are first stretched to output
 * width, then output rows are copied or mixed from those widened rows. The column map is grouped
 * into runs beforehand, and these must be rebuilt whenever the map or width changes. For small
 * changes, a source span is turned into output columns and only those are redone.
 */
#include "platform/backend/sdl/row_scaler.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

uint32_t BlendPixels(uint32_t a, uint32_t b, int w) {
  // Red and blue share one multiplication: with w from 0 to 256 a channel's sum is at most 255 *
  // 256 = 65280, so blue never carries into red. Blue 200 and 100 at w = 64 give 44800 >> 8 = 175.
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
    ColumnRuns::Run run{columns.first[x], 0, 0, 0};
    // A map that opens on a seam gives a run with count 0; the seam loop then advances x, so the
    // outer loop still ends.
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

void WidenSpan(const uint32_t* in, const AxisMap& columns, int x0, int x1, uint32_t* out) {
  for (int x = x0; x < x1; ++x) {
    const int wt = columns.weight[x];
    out[x] = wt ? BlendPixels(in[columns.first[x]], in[columns.second[x]], wt) : in[columns.first[x]];
  }
}

void OutputSpan(const AxisMap& columns, int outW, int s0, int s1, int* x0, int* x1) {
  // Needs both map columns to be non-decreasing. The left edge tests second, because a seam
  // blending into s0 changes too; the right edge tests first.
  int a = 0;
  while (a < outW && columns.second[a] < s0) ++a;
  int b = outW;
  while (b > a && columns.first[b - 1] >= s1) --b;
  *x0 = a;
  *x1 = b;
}

void FinalRow(const uint32_t* wideRows, const AxisMap& rows, int y, int outW, uint32_t* out, int x0, int x1) {
  const uint32_t* a = wideRows + static_cast<size_t>(rows.first[y]) * outW;
  const int wt = rows.weight[y];
  if (!wt) {
    std::memcpy(out + x0, a + x0, sizeof(uint32_t) * (x1 - x0));
    return;
  }
  const uint32_t* b = wideRows + static_cast<size_t>(rows.second[y]) * outW;
  int x = x0;
#if defined(__SSE2__)
  // A seam row is a third of the rows at the usual sizes: four pixels at a
  // time, each channel in a 16-bit lane, the same sums as BlendPixels.
  const __m128i zero = _mm_setzero_si128();
  const __m128i keepA = _mm_set1_epi16(static_cast<int16_t>(256 - wt));
  const __m128i takeB = _mm_set1_epi16(static_cast<int16_t>(wt));
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  for (; x + 4 <= x1; x += 4) {
    const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
    const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
    // Sums reach 65280, which fits an unsigned lane, hence the logical shift.
    const __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pa, zero), keepA),
                                                    _mm_mullo_epi16(_mm_unpacklo_epi8(pb, zero), takeB)),
                                      8);
    const __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pa, zero), keepA),
                                                    _mm_mullo_epi16(_mm_unpackhi_epi8(pb, zero), takeB)),
                                      8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
  }
#endif
  // Finishes what the blocks of four left over: of ten pixels, the last two.
  for (; x < x1; ++x) out[x] = BlendPixels(a[x], b[x], wt);
}
