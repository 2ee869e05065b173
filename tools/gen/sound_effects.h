// The twelve digitized effects of TRVW.DAT, synthesized from noise,
// filters, envelopes and pitch sweeps.
#pragma once
#include <cstdint>
#include <vector>

constexpr int kEffectCount = 12;
// Whole file length of effect n (header included), 1..12; the game's
// effect table must agree (a test compares them).
extern const uint16_t kEffectFileBytes[kEffectCount + 1];

// Effect n (1..12) as a complete RIFF WAVE file of kEffectFileBytes[n].
std::vector<uint8_t> MakeEffect(int n);
// Its sample rate.
uint32_t EffectRate(int n);
