// Names for the cases of parameterised suites: readable, stable from run to
// run, and made only of the letters, digits and underscores test names allow.
#pragma once
#include <string>
#include <vector>

// text with every run of other characters turned into one underscore.
inline std::string CaseName(const std::string& text) {
  std::string name;
  for (char c : text) {
    const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (keep)
      name += c;
    else if (!name.empty() && name.back() != '_')
      name += '_';
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "none" : name;
}

inline std::string Joined(const std::vector<std::string>& parts) {
  std::string all;
  for (const std::string& p : parts) all += (all.empty() ? "" : " ") + p;
  return all.empty() ? "none" : all;
}
