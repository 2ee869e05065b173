#include "sound_effects.h"

#include <algorithm>
#include <cmath>

#include "wav.h"

namespace {

constexpr uint32_t kRates[kEffectCount + 1] = {
    0, 11025, 11025, 8000, 11025, 8000, 11025, 11025, 11025, 11025, 11025,
    11025, 8000};
constexpr double kPi = 3.14159265358979323846;

// The same noise on every build: a fixed-seed xorshift.
struct Noise {
  uint32_t state;
  explicit Noise(uint32_t seed) : state(seed ? seed : 1) {}
  double Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return (state / 4294967295.0) * 2.0 - 1.0;
  }
};

struct LowPass {
  double y = 0;
  double Run(double x, double cutoff, double rate) {
    double a = 1.0 - std::exp(-2.0 * kPi * cutoff / rate);
    y += a * (x - y);
    return y;
  }
};

struct HighPass {
  LowPass low;
  double Run(double x, double cutoff, double rate) {
    return x - low.Run(x, cutoff, rate);
  }
};

// A resonant band-pass (state-variable filter) for rings and bodies.
struct BandPass {
  double low = 0, band = 0;
  double Run(double x, double centre, double q, double rate) {
    double f = 2.0 * std::sin(kPi * std::min(centre, rate / 6.0) / rate);
    double high = x - low - band / q;
    band += f * high;
    low += f * band;
    return band;
  }
};

double Decay(double t, double tau) { return std::exp(-t / tau); }
double Attack(double t, double rise) { return rise <= 0 ? 1.0 : std::min(1.0, t / rise); }

struct Sine {
  double phase = 0;
  double Run(double hz, double rate) {
    phase += 2.0 * kPi * hz / rate;
    if (phase > 2.0 * kPi) phase -= 2.0 * kPi;
    return std::sin(phase);
  }
};

using Wave = std::vector<double>;

// A gunshot: the crack of the muzzle, the body of the blast, a low thump
// and the echo of the surroundings.
Wave Shot(Wave w, double at, double rate, uint32_t seed, double crack,
          double bodyTau, double bodyHz, double thumpHz, double tailTau,
          double tailLevel) {
  Noise n(seed);
  LowPass body, tail;
  HighPass crackFilter;
  Sine thump;
  size_t start = static_cast<size_t>(at * rate);
  for (size_t i = start; i < w.size(); ++i) {
    double t = (i - start) / rate;
    double x = n.Next();
    double v = 0;
    v += crack * crackFilter.Run(x, 1500, rate) * Decay(t, 0.0025);
    double cutoff = bodyHz * (0.25 + 0.75 * Decay(t, bodyTau * 0.7));
    v += 1.6 * body.Run(x, cutoff, rate) * Decay(t, bodyTau) * Attack(t, 0.0007);
    v += 0.7 * thump.Run(thumpHz * (0.5 + 0.5 * Decay(t, 0.03)), rate) *
         Decay(t, bodyTau * 1.3) * Attack(t, 0.001);
    v += tailLevel * tail.Run(x, 900, rate) * Decay(t, tailTau) *
         Attack(t, 0.02) * 3.0;
    w[i] += v;
  }
  return w;
}

// A blast: a sharp front, a roar whose brightness falls away, debris
// crackle and a rumble below it all.
Wave Blast(size_t length, double rate, uint32_t seed, double roarTau,
           double brightHz, double rumbleHz, double crackle, double front) {
  Wave w(length, 0.0);
  Noise n(seed), pops(seed * 7 + 3);
  LowPass roar, roar2, rumbleNoise;
  Sine rumble;
  double popLevel = 0;
  for (size_t i = 0; i < length; ++i) {
    double t = i / rate;
    double x = n.Next();
    double cutoff = 120 + brightHz * Decay(t, roarTau * 0.35);
    double r = roar2.Run(roar.Run(x, cutoff, rate), cutoff, rate);
    double env = Attack(t, 0.004) * (0.55 * Decay(t, roarTau) + 0.45 * Decay(t, roarTau * 0.25));
    double v = 2.8 * r * env;
    v += front * x * Decay(t, 0.006);
    v += 0.6 * rumble.Run(rumbleHz * (0.6 + 0.4 * Decay(t, 0.15)), rate) *
         Attack(t, 0.01) * Decay(t, roarTau * 0.8);
    v += 2.0 * rumbleNoise.Run(x, 90, rate) * Decay(t, roarTau * 1.2);
    // Debris: sparse pops thinning out over time.
    if (pops.Next() > 1.0 - 0.004 * crackle * Decay(t, roarTau * 0.6)) popLevel = 0.5 + 0.5 * std::abs(pops.Next());
    v += popLevel * n.Next() * 0.6;
    popLevel *= 0.93;
    w[i] = std::tanh(v * 1.4);
  }
  return w;
}

// Inharmonic partials of struck metal over a dull thud.
Wave Clang(size_t length, double rate, uint32_t seed) {
  Wave w(length, 0.0);
  const double partials[][3] = {  // hz, level, decay
      {430, 0.5, 0.22}, {1110, 0.45, 0.16}, {1720, 0.35, 0.12},
      {2380, 0.3, 0.09}, {3120, 0.2, 0.06}, {690, 0.3, 0.25}};
  Noise n(seed);
  LowPass thud;
  HighPass hit;
  Sine osc[6];
  for (size_t i = 0; i < length; ++i) {
    double t = i / rate;
    double x = n.Next();
    double v = 1.2 * hit.Run(x, 2000, rate) * Decay(t, 0.004);
    v += 2.2 * thud.Run(x, 500, rate) * Decay(t, 0.05);
    for (int k = 0; k < 6; ++k)
      v += partials[k][1] * osc[k].Run(partials[k][0] * (1.0 + 0.002 * std::sin(40 * t)), rate) *
           Decay(t, partials[k][2]) * Attack(t, 0.0008);
    w[i] = std::tanh(v);
  }
  return w;
}

// A small pinged body: clicks and ticks.
Wave Ping(Wave w, double at, double rate, uint32_t seed, double hz, double tau,
          double noiseLevel, double level) {
  Noise n(seed);
  BandPass body;
  Sine osc;
  size_t start = static_cast<size_t>(at * rate);
  for (size_t i = start; i < w.size(); ++i) {
    double t = (i - start) / rate;
    double x = n.Next() * Decay(t, 0.0015) * noiseLevel;
    double v = 6.0 * body.Run(x, hz * 1.7, 6, rate);
    v += osc.Run(hz, rate) * Decay(t, tau) * Attack(t, 0.0004);
    w[i] += level * v;
  }
  return w;
}

// A bright tone with a soft square edge, as a menu's confirmation.
Wave Chime(Wave w, double at, double rate, double hz, double tau, double level) {
  Sine a, b, c;
  size_t start = static_cast<size_t>(at * rate);
  for (size_t i = start; i < w.size(); ++i) {
    double t = (i - start) / rate;
    double vib = 1.0 + 0.004 * std::sin(2 * kPi * 6 * t);
    double v = a.Run(hz * vib, rate) + 0.33 * b.Run(3 * hz * vib, rate) +
               0.2 * c.Run(2 * hz * vib, rate);
    w[i] += level * v * Attack(t, 0.003) * Decay(t, tau);
  }
  return w;
}

Wave Echo(Wave w, double rate, double delay, double feedback, double cutoff) {
  size_t d = static_cast<size_t>(delay * rate);
  LowPass lp;
  for (size_t i = d; i < w.size(); ++i) w[i] += feedback * lp.Run(w[i - d], cutoff, rate);
  return w;
}

// Soft clipping: the loudness of a shot lives in its body, not its spike.
Wave Saturate(Wave w, double drive) {
  double peak = 1e-9;
  for (double v : w) peak = std::max(peak, std::abs(v));
  for (double& v : w) v = std::tanh(drive * v / peak);
  return w;
}

Wave Spark(size_t length, double rate, uint32_t seed) {
  Wave w(length, 0.0);
  Noise n(seed);
  HighPass hp;
  Sine ping;
  for (size_t i = 0; i < length; ++i) {
    double t = i / rate;
    double crackles = (n.Next() > 0.6 ? 1.0 : 0.3);
    double v = 1.5 * hp.Run(n.Next(), 2500, rate) * crackles * Decay(t, 0.018);
    v += 0.45 * ping.Run(3300 - 9000 * t, rate) * Decay(t, 0.03);
    w[i] = std::tanh(v * 1.5);
  }
  return w;
}

// To 8-bit unsigned, peaking at level, fading into the silent midpoint so
// the effect never ends on a step.
std::vector<uint8_t> ToPcm(Wave w, double rate, double level) {
  double peak = 1e-9;
  for (double v : w) peak = std::max(peak, std::abs(v));
  size_t fade = std::min(w.size(), static_cast<size_t>(0.008 * rate));
  for (size_t i = 0; i < fade; ++i) w[w.size() - 1 - i] *= double(i) / fade;
  std::vector<uint8_t> pcm(w.size());
  for (size_t i = 0; i < w.size(); ++i)
    pcm[i] = static_cast<uint8_t>(
        std::clamp(std::lround(128 + 127.0 * level * w[i] / peak), 0L, 255L));
  return pcm;
}

Wave Compose(int n, size_t length, double rate) {
  Wave silent(length, 0.0);
  switch (n) {
    case 1:  // a missile bursting in the air: bright, airy, long rolling tail
      return Echo(Blast(length, rate, 101, 0.35, 3800, 70, 1.0, 1.2), rate, 0.23, 0.35, 1200);
    case 2: {  // a shell on armour: a metal clang over the impact
      Wave w = Clang(length, rate, 202);
      Wave hit = Blast(length, rate, 203, 0.08, 2500, 90, 0.2, 0.8);
      for (size_t i = 0; i < length; ++i) w[i] = 0.75 * w[i] + 0.5 * hit[i];
      return w;
    }
    case 3:  // a bomb landing: a deep, short thump and roar
      return Blast(length, rate, 303, 0.16, 1600, 55, 0.6, 0.6);
    case 4: {  // the menu click: a crisp mechanical clack
      Wave w = Ping(silent, 0.0, rate, 404, 1900, 0.006, 1.0, 0.9);
      w = Ping(w, 0.018, rate, 405, 1200, 0.012, 0.6, 0.5);
      return Echo(w, rate, 0.09, 0.18, 2500);
    }
    case 5:  // the big ground explosion: heavy roar, rumble and debris
      return Echo(Blast(length, rate, 505, 0.55, 2200, 42, 2.0, 1.5), rate, 0.31, 0.3, 700);
    case 6: {  // the main menu's choice: a two-note rising call
      Wave w = Chime(silent, 0.0, rate, 784, 0.09, 0.6);
      w = Chime(w, 0.085, rate, 1175, 0.22, 0.7);
      w = Ping(w, 0.0, rate, 606, 2500, 0.004, 0.8, 0.4);
      return Echo(w, rate, 0.14, 0.3, 3000);
    }
    case 7:  // anti-aircraft hit: a sharp spark
      return Spark(length, rate, 707);
    case 8:  // the count-over tick: short and dry
      return Ping(silent, 0.0, rate, 808, 2600, 0.008, 0.7, 0.9);
    case 9:  // M-9 pistol: a snappy crack, small body
      return Saturate(Shot(silent, 0.0, rate, 909, 1.1, 0.028, 3500, 150, 0.09, 0.12), 3.0);
    case 10:  // M-1 rifle: a hard crack with the echo of a sniper's shot
      return Echo(Saturate(Shot(silent, 0.0, rate, 1010, 1.3, 0.05, 3000, 95, 0.25, 0.2), 3.0),
                  rate, 0.21, 0.33, 1500);
    case 11: {  // M-16: a three-round burst
      Wave w = silent;
      for (int k = 0; k < 3; ++k)
        w = Shot(w, 0.075 * k, rate, 1111 + k, 1.0, 0.035, 3200, 120, 0.16, 0.12);
      return Saturate(w, 2.5);
    }
    case 12:  // M-60: one heavy round of the machine gun
      return Saturate(Shot(silent, 0.0, rate, 1212, 1.0, 0.045, 2400, 80, 0.1, 0.15), 3.0);
    default:
      return silent;
  }
}

// How loud each effect sits against the others (1.0 = full scale).
constexpr double kLevel[kEffectCount + 1] = {
    0, 0.95, 0.9, 0.95, 0.55, 1.0, 0.6, 0.8, 0.5, 0.85, 0.95, 0.9, 0.95};

}  // namespace

uint32_t EffectRate(int n) { return (n >= 1 && n <= kEffectCount) ? kRates[n] : 0; }

std::vector<uint8_t> MakeEffect(int n) {
  if (n < 1 || n > kEffectCount) return {};
  size_t length = kEffectFileBytes[n] - 44u;
  double rate = kRates[n];
  return WriteWav8(ToPcm(Compose(n, length, rate), rate, kLevel[n]), kRates[n]);
}
