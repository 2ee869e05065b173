// How a game controller's stick and d-pad move the pointer: plain
// arithmetic on times and deflections, so that the pad and its tests share
// one rule.
#pragma once
#include <cstdint>
#include <string>

// A player's settings for the pad, with their defaults in one place.
struct PadSettings {
  bool enabled = true;
  // Screen widths a second with the stick pushed all the way.
  double pointerSpeed = 1.0;
  // Share of the stick's travel around the centre that does nothing; worn
  // sticks rest a little off centre.
  double deadZone = 0.15;
};
constexpr double kLeastPointerSpeed = 0.1, kMostPointerSpeed = 10.0;
constexpr double kMostDeadZone = 0.9;
// The two as a player writes them, on the command line and in the
// settings file: a plain decimal, the speed in screen widths a second
// (0.1 to 10), the dead zone in per cent (0 to 90). False when out of range.
bool PointerSpeedFromText(const std::string& text, double* speed);
bool DeadZoneFromText(const std::string& text, double* share);
std::string PointerSpeedText(double speed);
std::string DeadZoneText(double share);

// The stick's position (SDL's -32768..32767 each way) as the pointer's
// speed in screen pixels a second: nothing inside the dead zone, then the
// square of the push beyond it, so that a small push aims pixel by pixel
// and a full one sweeps across the screen.
void StickVelocity(int x, int y, const PadSettings& settings, double* vx, double* vy);

// Where a moving pointer is between whole positions of the driver.
class PointerGlide {
 public:
  // From the driver's position (x640, y200), at the speed for the time
  // that passed; the new whole position, kept inside the box.
  void Step(double vx, double vy, double seconds, int minX, int maxX, int minY, int maxY,
            int* x640, int* y200);
  void Stop() { moving_ = false; }

 private:
  bool moving_ = false;
  int lastX_ = 0, lastY_ = 0;   // the whole position it last gave
  double x_ = 0, y_ = 0;        // and where it really is
};

// A d-pad direction held down: one step at the press, then steadily.
class HeldStep {
 public:
  static constexpr uint64_t kDelayUs = 300000, kEveryUs = 40000;
  // The number of steps due at time now.
  int Press(uint64_t now);
  int Due(uint64_t now);
  void Release() { held_ = false; }
  bool Held() const { return held_; }
  uint64_t NextUs() const { return next_; }

 private:
  bool held_ = false;
  uint64_t next_ = 0;
};
