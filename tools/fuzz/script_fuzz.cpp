// The headless script parser: a refused script is named by a line that
// exists, in a short message of printable characters; whether a script is
// taken does not depend on its line ends (LF or CR LF) or on comments.
#include <string>

#include "fuzz_support.h"
#include "platform/backend/headless.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return -1;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const bool taken = HeadlessCheckScript(text, &error);
  if (!taken) {
    FUZZ_CHECK(error.size() < 300);
    for (char c : error) FUZZ_CHECK(c >= 32 && c < 127);
    FUZZ_CHECK(error.compare(0, 5, "line ") == 0);
    const long line = std::strtol(error.c_str() + 5, nullptr, 10);
    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    FUZZ_CHECK(line >= 1 && static_cast<size_t>(line) <= lines);
  }
  // A line that already ends in CR keeps it: only plain LF lines change.
  if (text.find('\r') == std::string::npos) {
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    FUZZ_CHECK(HeadlessCheckScript(crlf, nullptr) == taken);
  }
  FUZZ_CHECK(HeadlessCheckScript("# a note\n" + text, nullptr) == taken);
  return 0;
}
