// Runs a part of a test where the file system's permissions bind: in a
// child process that, when it runs as root (as CI does), gives up every
// capability first, so that a file of mode 000 cannot be read and a
// directory of mode 0555 takes no new file, for root as for a player.
//
//   EXPECT_EQ(RunUnprivileged([&] { ...EXPECT_...; }), 0);
//
// The child has the test's whole state (directory, headless machine); its
// gtest failures are printed by the child and make the result non-zero.
// Returns 0 when the body passed, 1 when it failed, 2 when the child could
// not give up its privileges (it must then not run the body at all),
// 128 + signal when it died, -1 when it could not run.
#pragma once
#include <functional>

int RunUnprivileged(const std::function<void()>& body);
// True when this process could read or write anything regardless of modes.
bool Privileged();
