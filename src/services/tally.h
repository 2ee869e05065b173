// The score tally, the saved game and the number-to-text helpers.
#pragma once
#include <cstdint>
#include <string>

// One result line of a mission's tally: the label, then counter first, or
// "first/second" when second is not -1. A kind has at most three; a line
// without a label ends them.
struct TallyLine {
  const char* label;
  int8_t first;
  int8_t second;
};
constexpr int kTallyLines = 3;

// kind 0 is the campaign's difficulty bonus (no points, performance or
// result lines, no save offer); 1..4 a mission of that kind, whose result
// lines are given.
void ScoreTally(int32_t points, int32_t bonus, uint8_t kind,
                const int16_t counters[6], uint8_t mission,
                const TallyLine* lines = nullptr);
void SaveGame(uint8_t mission);
void DimPalette();
std::string IntToText(int16_t n);
std::string LongToText(int32_t n);
int16_t TextToInt(const std::string& text);
std::string FormatScore(int32_t n);
void DecreaseClamped(uint8_t& v, uint8_t n);
