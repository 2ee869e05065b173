// The devices reach their back end only through the interface: a stand-in
// back end installed in place of the real ones hears every poll, wait and
// pointer warp the game causes, and the close comes the same way whichever
// back end asks for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/headless.h"
#include "platform/dos/dosclock.h"
#include "platform/dos/keyboard.h"
#include "platform/dos/mouse.h"
#include "platform/machine.h"

namespace {

std::vector<std::string> heard;
uint64_t standInNow = 0;

const char* NameOf(PollFor who) {
  return who == PollFor::Clock ? "poll clock" : who == PollFor::Keyboard ? "poll keyboard" : "poll mouse";
}

const BackendOps kStandIn = {
    [](PollFor who) { heard.push_back(NameOf(who)); },
    [](uint32_t ms) {
      heard.push_back("wait " + std::to_string(ms));
      standInNow += ms;
    },
    [] { return standInNow; },
    [](int x640, int y200) { heard.push_back("warp " + std::to_string(x640) + " " + std::to_string(y200)); },
    nullptr,
    false,
    nullptr};

int closes = 0;

class BackendInterface : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(HeadlessStart(HeadlessOptions{}, &error)) << error;
    heard.clear();
    standInNow = 0;
    closes = 0;
    BackendInstall(&kStandIn);
  }
  // The next test finds the headless back end, as every test does.
  void TearDown() override { HeadlessStart(HeadlessOptions{}, nullptr); }
};

TEST_F(BackendInterface, EachDeviceReachesTheInstalledBackEnd) {
  const struct {
    const char* what;
    void (*act)();
    std::vector<std::string> heard;
  } cases[] = {
      {"BiosKeyWaiting", [] { BiosKeyWaiting(); }, {"poll keyboard"}},
      {"BiosTickCount", [] { BiosTickCount(); }, {"poll clock"}},
      {"DosDelay", [] { DosDelay(30); }, {"wait 30"}},
      // Against the stand-in's clock, in slices of at most 5 ms.
      {"DosDelayUnless", [] { DosDelayUnless(12, [] { return false; }); }, {"wait 5", "wait 5", "wait 2"}},
      {"mouse position", [] { MouseRegs r{3, 0, 0, 0}; MouseInt33(r); }, {"poll mouse"}},
      {"mouse set position", [] { MouseRegs r{4, 0, 100, 50}; MouseInt33(r); },
       {"poll mouse", "warp 100 50"}},
  };
  for (const auto& c : cases) {
    heard.clear();
    c.act();
    EXPECT_EQ(heard, c.heard) << c.what;
  }
  EXPECT_FALSE(BackendHeadless());
}

// Ctrl-C (or a back end's close) reaches the game's handler once, from
// inside the next poll or wait; without a handler the program ends with 0.
TEST_F(BackendInterface, AnInterruptClosesOnceFromInsideThePoll) {
  MachineSetCloseHandler([] { ++closes; });
  BackendInterrupt();
  EXPECT_EQ(closes, 0);
  BiosKeyWaiting();
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(MachineCloseRequested());
  DosDelay(10);
  MachineRequestClose();
  EXPECT_EQ(closes, 1);

  static bool ranOn;
  ranOn = false;
  const int code = MachineRun([] {
    HeadlessStart(HeadlessOptions{}, nullptr);
    BackendInstall(&kStandIn);
    BackendInterrupt();
    DosDelay(10);
    ranOn = true;
  });
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(ranOn);
}

}  // namespace
