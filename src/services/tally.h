// The score tally, the saved game and the number-to-text helpers.
#pragma once
#include <cstdint>
#include <string>

// kind 0 is the campaign's difficulty bonus (no points, performance or
// result lines, no save offer); a kind byte of MissionKinds a mission of
// that kind, with its row's result lines.
void ScoreTally(int32_t points, int32_t bonus, uint8_t kind,
                const int16_t counters[6], uint8_t mission);
void SaveGame(uint8_t mission);
void DimPalette();
std::string IntToText(int16_t n);
std::string LongToText(int32_t n);
int16_t TextToInt(const std::string& text);
std::string FormatScore(int32_t n);
void DecreaseClamped(uint8_t& v, uint8_t n);
