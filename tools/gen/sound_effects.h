// The twelve digitized effects of TRVW.DAT, synthesized from noise,
// filters, envelopes and pitch sweeps.
#pragma once
#include <cstdint>
#include <vector>

#include "input_sound/sound.h"

constexpr int kEffectCount = EffectSizes[0];
// Whole file length of effect n (header included), 1..12: the game's
// effect table.
inline constexpr const uint16_t (&kEffectFileBytes)[kEffectCount + 1] = EffectSizes;

// Effect n (1..12) as a complete RIFF WAVE file of kEffectFileBytes[n].
std::vector<uint8_t> MakeEffect(int n);
// Its sample rate.
uint32_t EffectRate(int n);
