// The BIOS key buffer and ReadKey / KeyPressed on it, fed by scripts.
#include <gtest/gtest.h>

#include "platform/backend/headless.h"
#include "platform/dos/keyboard.h"

namespace {

class Keyboard : public ::testing::Test {
 protected:
  void Start(const std::string& script) {
    std::string error;
    ASSERT_TRUE(HeadlessStart(HeadlessOptions{script, "", -1, 0}, &error)) << error;
  }
  void SetUp() override { Start(""); }
};

// Script key names give the codes a PC keyboard gives.
TEST_F(Keyboard, ScriptKeysGiveAsciiAndScanCodes) {
  const struct {
    const char* key;
    uint16_t biosKey;  // scan << 8 | ascii
  } kCases[] = {
      {"a", 0x1E61},     {"A", 0x1E41},    {"7", 0x0837},      {"&", 0x0826},
      {"/", 0x352F},     {"?", 0x353F},    {"Esc", 0x011B},    {"Enter", 0x1C0D},
      {"Backspace", 0x0E08}, {"Space", 0x3920}, {"Tab", 0x0F09}, {"Up", 0x4800},
      {"Down", 0x5000},  {"Left", 0x4B00}, {"Right", 0x4D00},  {"F1", 0x3B00},
      {"F10", 0x4400},   {"Alt-X", 0x2D00}, {"Alt-Q", 0x1000}, {"esc", 0x011B},
  };
  for (const auto& c : kCases) {
    Start(std::string("key ") + c.key + "\nwait 10\n");
    EXPECT_EQ(BiosReadKey(), c.biosKey) << c.key;
    EXPECT_FALSE(BiosKeyWaiting()) << c.key;
  }
}

// An extended key reads as 0, then its scan code; KeyPressed stays true
// in between.
TEST_F(Keyboard, ReadKeyGivesExtendedKeysInTwoParts) {
  HeadlessKey(0, 0x2D);  // Alt-X
  HeadlessKey('y', 0x15);
  EXPECT_TRUE(KeyCharWaiting());
  EXPECT_EQ(ReadKeyChar(), 0);
  EXPECT_TRUE(KeyCharWaiting());
  EXPECT_EQ(ReadKeyChar(), 0x2D);
  EXPECT_EQ(ReadKeyChar(), 'y');
  EXPECT_FALSE(KeyCharWaiting());
}

// The buffer holds 16 keys; what comes after is lost, as on the PC.
TEST_F(Keyboard, BufferHoldsSixteenKeys) {
  for (int i = 0; i < 20; ++i) HeadlessKey(static_cast<uint8_t>('a' + i), 0x1E);
  std::string read;
  while (KeyCharWaiting()) read += static_cast<char>(ReadKeyChar());
  EXPECT_EQ(read, "abcdefghijklmnop");
}

// type gives its keys one after another on the virtual clock; a waiting
// ReadKey lets time pass until they come.
TEST_F(Keyboard, TypedTextArrivesInOrderOverTime) {
  Start("wait 500\ntype Hi there!\n");
  EXPECT_FALSE(KeyCharWaiting());
  std::string read;
  for (int i = 0; i < 9; ++i) read += static_cast<char>(ReadKeyChar());
  EXPECT_EQ(read, "Hi there!");
  EXPECT_GE(HeadlessNowMs(), 500u);
}

}  // namespace
