/*
 * Forks a child that empties its own capability sets, runs the body there and reduces its end to
 * one number. The drop cannot be undone, so it comes after the fork and the parent keeps its
 * rights. The body starts only once the drop has been read back.
 */
#include "support/unprivileged.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

bool DropCapabilities() {
  // Must come before capset, which clears the CAP_SETPCAP these drops need; numbers the kernel
  // doesn't know just fail.
  for (int cap = 0; cap <= 63; ++cap) prctl(PR_CAPBSET_DROP, cap, 0, 0, 0);
  prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0);
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2] = {};
  if (syscall(SYS_capset, &header, data) != 0) return false;
  prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
  // Root gets back whatever the bounding set still holds when it starts a
  // program (the game, for the tests that run it): that must be empty too.
  for (int cap = 0; cap <= CAP_LAST_CAP; ++cap)
    if (prctl(PR_CAPBSET_READ, cap, 0, 0, 0) == 1) return false;
  return !Privileged();
}

}  // namespace

bool Privileged() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2] = {};
  if (syscall(SYS_capget, &header, data) != 0) return geteuid() == 0;
  // Capabilities 1 and 2, so the mask is 6 and lies in the low word, data[0].
  constexpr unsigned kOverride = 1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH;
  return (data[0].effective & kOverride) != 0;
}

int RunUnprivileged(const std::function<void()>& body) {
  // Text still buffered at the fork would be printed by both processes.
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (!DropCapabilities()) {
      std::fprintf(stderr, "cannot give up the privileges that bypass file modes\n");
      _exit(2);
    }
    body();
    std::fflush(stdout);
    std::fflush(stderr);
    // _exit skips the exit handlers inherited from the parent and flushes no stdio, hence the
    // flushes above.
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // SIGSEGV, 11, gives 139.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}
