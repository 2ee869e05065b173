// The BIOS keyboard buffer and the run-time's ReadKey / KeyPressed on it.
#include "platform/dos/keyboard.h"

#include "platform/backend/backend.h"
#include "platform/dos/devices.h"

namespace {

constexpr int kBufferKeys = 16;
// A ring: the oldest key sits at head and the next free slot is (head + count) % 16, so with head
// 14 and count 3 a new key goes to slot 1.
uint16_t buffer[kBufferKeys];  // scan << 8 | ascii
int head = 0, count = 0;
// ReadKey's second half of an extended key.
bool extendedPending = false;
uint8_t extendedScan = 0;

}  // namespace

void KeyboardReset() {
  head = count = 0;
  extendedPending = false;
  extendedScan = 0;
}

bool KeyboardPush(uint8_t ascii, uint8_t scan) {
  // The tap is asked before the room check, so it is also called for a key that a full buffer then
  // drops. A full buffer keeps its older keys and refuses the new one.
  if (!BackendTapKey(ascii, scan)) return false;
  if (count == kBufferKeys) return false;
  buffer[(head + count) % kBufferKeys] = static_cast<uint16_t>(scan << 8 | ascii);
  ++count;
  return true;
}

bool BiosKeyWaiting() {
  BackendPoll(PollFor::Keyboard);
  return count > 0;
}

// Only KeyboardPush raises count, so this waits for as long as no key is pushed.
uint16_t BiosReadKey() {
  while (count == 0) BackendPoll(PollFor::Keyboard);
  const uint16_t key = buffer[head];
  head = (head + 1) % kBufferKeys;
  --count;
  return key;
}

uint8_t ReadKeyChar() {
  // The owed scan code goes out before the buffer is looked at, or a later key would come between
  // the two halves. A stored 0x4800 gives 0 now and 0x48 at the next call.
  if (extendedPending) {
    BackendPoll(PollFor::Keyboard);
    extendedPending = false;
    return extendedScan;
  }
  const uint16_t key = BiosReadKey();
  const uint8_t ascii = static_cast<uint8_t>(key & 0xFF);
  if (ascii == 0) {
    extendedPending = true;
    extendedScan = static_cast<uint8_t>(key >> 8);
  }
  return ascii;
}

bool KeyCharWaiting() {
  if (extendedPending) {
    BackendPoll(PollFor::Keyboard);
    return true;
  }
  return BiosKeyWaiting();
}

uint8_t ScanCodeOfChar(char c) {
  // Rows of a US keyboard from scan code 02h (digits) and 10h, 1Eh, 2Ch
  // (letters); shifted characters share the scan code of their key.
  static const char kRow1[] = "1234567890-=";
  static const char kRow1Shift[] = "!@#$%^&*()_+";
  static const char kRow2[] = "qwertyuiop[]";
  static const char kRow2Shift[] = "QWERTYUIOP{}";
  static const char kRow3[] = "asdfghjkl;'`";
  static const char kRow3Shift[] = "ASDFGHJKL:\"~";
  static const char kRow4[] = "\\zxcvbnm,./";
  static const char kRow4Shift[] = "|ZXCVBNM<>?";
  struct Row {
    const char* plain;
    const char* shifted;
    uint8_t firstScan;
  };
  // The last row starts at 0x2B because its string begins with the backslash key, which puts z at
  // 0x2C.
  static const Row kRows[] = {{kRow1, kRow1Shift, 0x02},
                              {kRow2, kRow2Shift, 0x10},
                              {kRow3, kRow3Shift, 0x1E},
                              {kRow4, kRow4Shift, 0x2B}};
  if (c == ' ') return 0x39;
  if (c == '\r') return 0x1C;
  if (c == 27) return 0x01;
  if (c == 8) return 0x0E;
  if (c == '\t') return 0x0F;
  for (const Row& row : kRows) {
    for (int i = 0; row.plain[i]; ++i) {
      // The index is the key's distance from the row's first key: 'D' is at 2 in the third row,
      // giving 0x1E + 2 = 0x20. Both strings of a row must be equally long, since only the plain
      // one is tested for its end.
      if (row.plain[i] == c || row.shifted[i] == c) return static_cast<uint8_t>(row.firstScan + i);
    }
  }
  return 0;
}
