// A private X server (Xvfb) with no window manager, as on a bare kiosk
// display, for the tests that run the real window.
#pragma once
#include <X11/Xlib.h>
#include <sys/types.h>

#include <string>

class BareXServer {
 public:
  BareXServer();
  ~BareXServer();
  BareXServer(const BareXServer&) = delete;
  BareXServer& operator=(const BareXServer&) = delete;
  // Null when no server could be started.
  Display* display() const { return display_; }
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
  Display* display_ = nullptr;
};
