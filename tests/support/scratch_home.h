// Every program a test starts finds HOME and the XDG folders in a scratch
// folder of the test process's own, never the real ones of whoever runs the
// tests: the test binary points them there before any test runs (children
// inherit it) and removes the folder at its end. tools/scratch_home.sh is
// the same rule for the scripts.
#pragma once
#include <string>

// HOME as the test process found it (for the check that nothing lands there).
const std::string& RealHome();
// The scratch folder HOME points into for this test process.
const std::string& ScratchHome();
// Points HOME, XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME and
// XDG_STATE_HOME into root (made when missing).
void PointHomeAt(const std::string& root);
