#include "sound_effects.h"

#include <algorithm>
#include <cmath>

#include "input_sound/effects.h"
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

// A two-pole low-pass: the roar and the rumble need a steeper slope than
// one pole gives, or the hiss of the noise stays on top.
struct LowPass2 {
  LowPass a, b;
  double Run(double x, double cutoff, double rate) {
    return b.Run(a.Run(x, cutoff, rate), cutoff, rate);
  }
};

// A sine whose pitch glides from hz down to its floor: the low end of a
// blast or a shot, the part that is felt more than heard.
struct Boom {
  Sine osc;
  double Run(double t, double hz, double floorHz, double glide, double rate) {
    return osc.Run(floorHz + (hz - floorHz) * Decay(t, glide), rate);
  }
};

// One round of a firearm: the crack of the muzzle, the bark of the blast
// in the weapon's own register, a low thump and the room behind it.
struct ShotVoice {
  double crack;      // level of the muzzle crack
  double crackTau;   // its length
  double barkHz;     // centre of the blast's body
  double barkTau;
  double barkLevel;
  double thumpHz;    // start of the low thump (it glides down an octave)
  double thumpTau;
  double thumpLevel;
  double roomTau;    // the surroundings' answer
  double roomLevel;
};

Wave Shot(Wave w, double at, double rate, uint32_t seed, const ShotVoice& v) {
  Noise n(seed);
  HighPass crackFilter;
  BandPass bark, bark2;
  LowPass room;
  Boom thump;
  size_t start = static_cast<size_t>(at * rate);
  for (size_t i = start; i < w.size(); ++i) {
    double t = (i - start) / rate;
    double x = n.Next();
    double s = v.crack * crackFilter.Run(x, 1800, rate) * Decay(t, v.crackTau);
    double b = bark2.Run(bark.Run(x, v.barkHz, 1.2, rate), v.barkHz * 0.8, 1.5, rate);
    s += v.barkLevel * 2.5 * b * Decay(t, v.barkTau) * Attack(t, 0.0006);
    s += v.thumpLevel * thump.Run(t, v.thumpHz, v.thumpHz * 0.5, 0.03, rate) *
         Decay(t, v.thumpTau) * Attack(t, 0.0015);
    s += v.roomLevel * 2.0 * room.Run(x, 1200, rate) * Decay(t, v.roomTau) * Attack(t, 0.015);
    w[i] += s;
  }
  return w;
}

// A blast: a sharp front, a roar whose brightness falls away, a boom that
// sinks in pitch, a rumble under it all and debris thinning out.
struct BlastVoice {
  double roarTau;    // how long the roar carries
  double brightHz;   // how bright it starts
  double boomHz;     // the boom's first pitch (it sinks to about half)
  double boomTau;
  double boomLevel;
  double rumbleLevel;
  double crackle;    // debris
  double front;      // the first few milliseconds' crack
};

Wave Blast(Wave w, double at, double rate, uint32_t seed, const BlastVoice& v) {
  Noise n(seed), pops(seed * 7 + 3);
  LowPass2 roar, rumble;
  HighPass frontFilter;
  Boom boom;
  double popLevel = 0;
  size_t start = static_cast<size_t>(at * rate);
  for (size_t i = start; i < w.size(); ++i) {
    double t = (i - start) / rate;
    double x = n.Next();
    double cutoff = 260 + v.brightHz * Decay(t, v.roarTau * 0.3);
    double env = Attack(t, 0.003) * (0.6 * Decay(t, v.roarTau) + 0.4 * Decay(t, v.roarTau * 0.2));
    double s = 4.5 * roar.Run(x, cutoff, rate) * env;
    s += v.front * frontFilter.Run(x, 900, rate) * Decay(t, 0.008);
    s += v.boomLevel * boom.Run(t, v.boomHz, v.boomHz * 0.45, 0.12, rate) *
         Attack(t, 0.004) * Decay(t, v.boomTau);
    // The rumble breathes slowly, as a real one does.
    double swell = 0.75 + 0.25 * std::sin(2 * kPi * 3.1 * t + 1.0);
    s += v.rumbleLevel * 6.0 * rumble.Run(x, 110, rate) * Decay(t, v.roarTau * 1.3) *
         Attack(t, 0.02) * swell;
    if (pops.Next() > 1.0 - 0.003 * v.crackle * Decay(t, v.roarTau * 0.25))
      popLevel = 0.3 + 0.3 * std::abs(pops.Next());
    s += popLevel * n.Next() * Attack(t, 0.03);
    popLevel *= 0.9;
    w[i] += s;
  }
  return w;
}

// The rush of a missile: noise through a band that sweeps down as it
// passes.
Wave Rush(Wave w, double at, double length, double rate, uint32_t seed, double fromHz,
          double toHz, double level) {
  Noise n(seed);
  BandPass band;
  size_t start = static_cast<size_t>(at * rate);
  for (size_t i = start; i < w.size(); ++i) {
    double t = (i - start) / rate;
    double hz = toHz + (fromHz - toHz) * Decay(t, length * 0.4);
    double env = Attack(t, length * 0.15) * Decay(t, length * 0.5);
    w[i] += level * 3.0 * band.Run(n.Next(), hz, 2.0, rate) * env;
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
  LowPass2 thud;
  HighPass hit;
  Boom low;
  Sine osc[6];
  for (size_t i = 0; i < length; ++i) {
    double t = i / rate;
    double x = n.Next();
    double v = 1.2 * hit.Run(x, 2000, rate) * Decay(t, 0.004);
    v += 3.0 * thud.Run(x, 400, rate) * Decay(t, 0.06);
    v += 0.6 * low.Run(t, 120, 60, 0.04, rate) * Decay(t, 0.09) * Attack(t, 0.002);
    for (int k = 0; k < 6; ++k)
      v += partials[k][1] * osc[k].Run(partials[k][0] * (1.0 + 0.002 * std::sin(40 * t)), rate) *
           Decay(t, partials[k][2]) * Attack(t, 0.0008);
    w[i] = v;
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

// Soft clipping: the loudness of a shot or a blast lives in its body, not
// in its first spike. The result stays inside full scale by itself.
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

// An effect starts and ends on the silent midpoint, reached through short
// fades, so the mix never jumps when one begins or is cut off at its end.
constexpr double kFadeInSeconds = 0.0015;
constexpr double kFadeOutSeconds = 0.010;
// Full scale is never reached: 8-bit headroom for the resampler's
// interpolation and for the player's ears.
constexpr double kPeakOfFullScale = 0.9;

// To 8-bit unsigned, peaking at level.
std::vector<uint8_t> ToPcm(Wave w, double rate, double level) {
  size_t fadeIn = std::min(w.size(), static_cast<size_t>(kFadeInSeconds * rate));
  for (size_t i = 0; i < fadeIn; ++i) w[i] *= 0.5 - 0.5 * std::cos(kPi * i / fadeIn);
  size_t fadeOut = std::min(w.size(), static_cast<size_t>(kFadeOutSeconds * rate));
  for (size_t i = 0; i < fadeOut; ++i)
    w[w.size() - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * i / fadeOut);
  double peak = 1e-9;
  for (double v : w) peak = std::max(peak, std::abs(v));
  std::vector<uint8_t> pcm(w.size());
  for (size_t i = 0; i < w.size(); ++i)
    pcm[i] = static_cast<uint8_t>(std::clamp(
        std::lround(128 + 127.0 * kPeakOfFullScale * level * w[i] / peak), 1L, 254L));
  return pcm;
}

Wave Compose(int n, size_t length, double rate) {
  Wave silent(length, 0.0);
  switch (n) {
    case EffectAirBurst: {  // a missile's burst: its rush, a bright bang, a rolling boom
      Wave w = Blast(silent, 0.0, rate, 101,
                     BlastVoice{0.32, 3500, 95, 0.35, 0.8, 0.45, 0.8, 1.3});
      w = Rush(w, 0.0, 0.6, rate, 102, 3200, 350, 0.45);
      return Saturate(Echo(w, rate, 0.23, 0.3, 900), 1.8);
    }
    case EffectArmourHit: {  // a shell on armour: a metal clang over the impact
      Wave w = Clang(length, rate, 202);
      Wave hit = Blast(silent, 0.0, rate, 203,
                       BlastVoice{0.08, 2400, 110, 0.08, 0.8, 0.3, 0.2, 0.8});
      for (size_t i = 0; i < length; ++i) w[i] = 0.7 * w[i] + 0.45 * hit[i];
      return Saturate(w, 1.6);
    }
    case EffectThump:  // a bomb landing: a deep, short boom
      return Saturate(Blast(silent, 0.0, rate, 303,
                            BlastVoice{0.14, 1600, 75, 0.16, 1.0, 0.5, 0.4, 0.6}),
                      2.0);
    case EffectClick: {  // a crisp mechanical clack
      Wave w = Ping(silent, 0.0, rate, 404, 1900, 0.006, 1.0, 0.9);
      w = Ping(w, 0.018, rate, 405, 1200, 0.012, 0.6, 0.5);
      return Echo(w, rate, 0.09, 0.18, 2500);
    }
    case EffectExplosion:  // the big ground explosion: boom, roar, rumble, debris
      return Saturate(Echo(Blast(silent, 0.0, rate, 505,
                                 BlastVoice{0.5, 2200, 62, 0.55, 1.1, 0.7, 1.8, 1.2}),
                           rate, 0.31, 0.28, 500),
                      2.2);
    case EffectMenuCall: {  // a two-note rising call
      Wave w = Chime(silent, 0.0, rate, 784, 0.09, 0.6);
      w = Chime(w, 0.085, rate, 1175, 0.22, 0.7);
      w = Ping(w, 0.0, rate, 606, 2500, 0.004, 0.8, 0.4);
      return Echo(w, rate, 0.14, 0.3, 3000);
    }
    case EffectSpark:
      return Spark(length, rate, 707);
    case EffectTick:  // short and dry
      return Ping(silent, 0.0, rate, 808, 2600, 0.008, 0.7, 0.9);
    case EffectPistol:  // a snappy crack, a small bright body, little room
      return Saturate(Shot(silent, 0.0, rate, 909,
                           ShotVoice{1.2, 0.003, 950, 0.022, 1.3, 190, 0.028, 0.8, 0.1, 0.2}),
                      2.6);
    case EffectRifle:  // a hard crack, a deep bark and the valley's echo
      return Saturate(Echo(Shot(silent, 0.0, rate, 1010,
                                ShotVoice{1.9, 0.004, 650, 0.05, 1.0, 120, 0.07, 0.9, 0.22, 0.2}),
                           rate, 0.21, 0.35, 1300),
                      2.8);
    case EffectAssaultRifle: {  // a three-round burst of light, quick shots
      Wave w = silent;
      for (int k = 0; k < 3; ++k)
        w = Shot(w, 0.068 * k, rate, 1111 + k,
                 ShotVoice{1.0, 0.0025, 800 + 60.0 * k, 0.028, 1.2, 170, 0.03, 0.8, 0.12, 0.12});
      return Saturate(w, 2.4);
    }
    case EffectMachineGun:  // one heavy round: a deep, long-bodied blast
      return Saturate(Shot(silent, 0.0, rate, 1212,
                           ShotVoice{1.2, 0.004, 420, 0.06, 1.2, 95, 0.08, 1.1, 0.1, 0.15}),
                      2.8);
    default:
      return silent;
  }
}

// How loud each effect sits against the others (1.0 = full scale).
constexpr double kLevel[kEffectCount + 1] = {
    0, 1.0, 0.9, 1.0, 0.55, 1.0, 0.6, 0.8, 0.5, 0.85, 1.0, 0.9, 1.0};

}  // namespace

uint32_t EffectRate(int n) { return (n >= 1 && n <= kEffectCount) ? kRates[n] : 0; }

std::vector<uint8_t> MakeEffect(int n) {
  if (n < 1 || n > kEffectCount) return {};
  size_t length = kEffectFileBytes[n] - 44u;
  double rate = kRates[n];
  return WriteWav8(ToPcm(Compose(n, length, rate), rate, kLevel[n]), kRates[n]);
}
