// A recording as a bug report may bring it, whole, cut or spoiled: what
// the reader accepts is a run of events whose steps never go back, whose
// clock runs are not empty, and which, written out again, reads back as
// the same run.
#include "fuzz_support.h"
#include "platform/recording_format.h"

#include <vector>

namespace {

// The run step by step, clock runs spread into single milliseconds and the
// marks (which only say how far the file reaches) left out.
std::vector<RecordedEvent> Spread(const Recording& r) {
  std::vector<RecordedEvent> out;
  for (const RecordedEvent& e : r.events) {
    if (e.kind == RecordedKind::Mark) continue;
    if (e.kind != RecordedKind::ClockRun) {
      out.push_back(e);
      continue;
    }
    for (uint32_t i = 0; i < e.a && out.size() < (1u << 22); ++i)
      out.push_back({e.step + i, RecordedKind::Clock, 1, 0});
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return -1;
  Recording r;
  std::string why;
  if (!RecordingParse(data, size, &r, &why)) {
    FUZZ_CHECK(!why.empty());
    return 0;
  }
  uint64_t step = 0;
  for (const RecordedEvent& e : r.events) {
    FUZZ_CHECK(e.step >= step);
    FUZZ_CHECK(e.kind != RecordedKind::ClockRun || e.a >= 1);
    FUZZ_CHECK(e.kind != RecordedKind::Clock || e.a >= 1);
    step = e.kind == RecordedKind::ClockRun ? e.step + e.a - 1 : e.step;
  }
  FUZZ_CHECK(r.lastStep >= step);
  for (const RecordedFile& f : r.header.files) {
    FUZZ_CHECK(!f.name.empty() && f.name.find('/') == std::string::npos);
    FUZZ_CHECK(f.bytes.size() <= kRecordedFileMaxBytes);
  }
  // Huge runs are legal but not worth spreading out here.
  if (r.lastStep > (1u << 22)) return 0;

  RecordingEncoder encoder;
  std::string again = RecordingEncoder::Opening(r.header);
  for (const RecordedEvent& e : r.events) encoder.Add(e);
  again += encoder.TakeBlock();
  if (r.ended) again += encoder.EndBlock(r.endStep, r.exitCode);
  Recording back;
  FUZZ_CHECK(RecordingParse(reinterpret_cast<const uint8_t*>(again.data()), again.size(), &back, &why));
  FUZZ_CHECK(back.header.args == r.header.args && back.header.dataChecksum == r.header.dataChecksum &&
             back.header.gameVersion == r.header.gameVersion && back.header.files.size() == r.header.files.size());
  FUZZ_CHECK(back.ended == r.ended && back.exitCode == r.exitCode);
  if (r.ended) FUZZ_CHECK(back.endStep == r.endStep);
  const std::vector<RecordedEvent> a = Spread(r), b = Spread(back);
  FUZZ_CHECK(a.size() == b.size());
  for (size_t i = 0; i < a.size(); ++i)
    FUZZ_CHECK(a[i].step == b[i].step && a[i].kind == b[i].kind && a[i].a == b[i].a && a[i].b == b[i].b);
  return 0;
}
