/*
 * Turns stick deflection into pointer movement and held directions into repeated steps, and
 * converts the pad settings to and from text. StickVelocity gives screen pixels a second, which
 * PointerGlide::Step adds up over the elapsed seconds, keeping fractions between calls. HeldStep
 * works separately, from microsecond times that must share one clock.
 */
#include "platform/backend/sdl/pad_motion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Digits and at most one inner point pass, so signs and exponents are refused and std::stod always
// gets a number it can parse. On failure *v is left alone.
bool Decimal(const std::string& s, double low, double high, double* v) {
  if (s.empty() || s.size() > 12 || s.front() == '.' || s.back() == '.') return false;
  int points = 0;
  for (char c : s) {
    if (c == '.') ++points;
    else if (c < '0' || c > '9') return false;
  }
  if (points > 1) return false;
  const double d = std::stod(s);
  if (d < low || d > high) return false;
  *v = d;
  return true;
}

std::string Shortest(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

}  // namespace

bool PointerSpeedFromText(const std::string& text, double* speed) {
  return Decimal(text, kLeastPointerSpeed, kMostPointerSpeed, speed);
}

bool DeadZoneFromText(const std::string& text, double* share) {
  double percent = 0;
  if (!Decimal(text, 0, kMostDeadZone * 100, &percent)) return false;
  *share = percent / 100;
  return true;
}

std::string PointerSpeedText(double speed) { return Shortest(speed); }

std::string DeadZoneText(double share) { return Shortest(share * 100); }

void StickVelocity(int x, int y, const PadSettings& settings, double* vx, double* vy) {
  *vx = *vy = 0;
  const double dx = std::max(-1.0, x / 32767.0), dy = std::max(-1.0, y / 32767.0);
  // Radial, so that diagonals are as quick as the axes.
  const double push = std::min(1.0, std::hypot(dx, dy));
  const double dead = std::clamp(settings.deadZone, 0.0, kMostDeadZone);
  // Also keeps a centred stick, whose length is 0, from reaching the divisions below.
  if (push <= dead) return;
  // Speed grows from zero at the dead zone's edge; halfway beyond it, the square gives a quarter
  // of full speed.
  const double beyond = (push - dead) / (1.0 - dead);
  const double speed = settings.pointerSpeed * 320.0 * beyond * beyond;
  const double length = std::hypot(dx, dy);
  *vx = speed * dx / length;
  *vy = speed * dy / length;
}

void PointerGlide::Step(double vx, double vy, double seconds, int minX, int maxX, int minY,
                        int maxY, int* x640, int* y200) {
  // Someone else put it elsewhere (the game, the host's mouse): go on from
  // there. The driver itself keeps x even, which is no move.
  if (!moving_ || std::abs(*x640 - lastX_) > 1 || *y200 != lastY_) {
    x_ = *x640 + 0.5;
    y_ = *y200 + 0.5;
    moving_ = true;
  }
  // The driver counts two units to a screen pixel across, one down.
  const double x1 = std::max(minX, 0), x2 = std::min(maxX, 639) + 0.999;
  // The 0.999 lets floor reach the last row but never pass it.
  const double y1 = std::max(minY, 0), y2 = std::min(maxY, 199) + 0.999;
  x_ = std::clamp(x_ + 2 * vx * seconds, x1, std::max(x1, x2));
  y_ = std::clamp(y_ + vy * seconds, y1, std::max(y1, y2));
  lastX_ = *x640 = static_cast<int>(std::floor(x_));
  lastY_ = *y200 = static_cast<int>(std::floor(y_));
}

int HeldStep::Press(uint64_t now) {
  held_ = true;
  next_ = now + kDelayUs;
  return 1;
}

int HeldStep::Due(uint64_t now) {
  if (!held_ || now < next_) return 0;
  // Called 2.5 intervals late, this returns 3 steps and leaves next_ half an interval ahead, so
  // the rhythm holds.
  const int steps = static_cast<int>((now - next_) / kEveryUs) + 1;
  next_ += static_cast<uint64_t>(steps) * kEveryUs;
  return steps;
}
