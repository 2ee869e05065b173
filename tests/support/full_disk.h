// A full disk for as long as a FullDisk lives: every write that would take
// a file past `bytes` fails (EFBIG, with SIGXFSZ ignored) the way DOS fails
// a write to a full disk. The limit covers every file of the test process,
// the test's own log included, so keep its life to the writes under test.
#pragma once
#include <signal.h>
#include <sys/resource.h>

class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes) {
    ok_ = getrlimit(RLIMIT_FSIZE, &saved_) == 0;
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit full = saved_;
    full.rlim_cur = bytes;
    ok_ = ok_ && setrlimit(RLIMIT_FSIZE, &full) == 0;
  }
  ~FullDisk() {
    if (ok_) setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, oldHandler_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  bool ok() const { return ok_; }  // false: the limit could not be set

 private:
  rlimit saved_{};
  sighandler_t oldHandler_ = SIG_DFL;
  bool ok_ = false;
};
