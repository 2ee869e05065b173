// torvane.cfg as a player's disk or editor may leave it: the reader always
// ends with settings the machine knows, and a file it would write back reads
// back with the values set and nothing else of it changed in meaning.
#include <string>

#include "fuzz_support.h"
#include "platform/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 8192) return -1;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const ConfigText parsed = ConfigParse(text);
  const PlatformSettings& s = parsed.settings;
  FUZZ_CHECK(s.windowWidth >= 320 && s.windowWidth <= 16384);
  // 320 x 200 is a whole picture in the integer and square scaling modes.
  FUZZ_CHECK(s.windowHeight >= 200 && s.windowHeight <= 16384);
  FUZZ_CHECK(s.renderer == WindowRenderer::Auto || s.renderer == WindowRenderer::Gpu ||
             s.renderer == WindowRenderer::Software);
  FUZZ_CHECK(OplCoreName(s.opl) != nullptr);
  if (parsed.damaged) return 0;  // never written back

  const std::string after = ConfigUpdateText(text, {{"fullscreen", "yes"}, {"window", "1024x768"}});
  const ConfigText back = ConfigParse(after);
  FUZZ_CHECK(!back.damaged);
  FUZZ_CHECK(back.settings.fullscreen && back.settings.windowWidth == 1024 && back.settings.windowHeight == 768);
  FUZZ_CHECK(back.settings.renderer == s.renderer && back.settings.opl == s.opl);
  // Every line of the old text is still there, in its order.
  size_t at = 0, lines = 0;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    const bool changedLine = line.find("fullscreen") != std::string::npos || line.find("window") != std::string::npos;
    if (!changedLine) {
      const size_t found = after.find(line, at);
      FUZZ_CHECK(found != std::string::npos);
      at = found + line.size();
    }
    ++lines;
    start = end + 1;
  }
  return 0;
}
