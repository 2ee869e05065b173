// Which parts of video memory the game has written, without comparing it:
// the pages are write-protected, and the first write to each since the
// last look takes a fault that opens the page and notes it. Used by the
// window only, which otherwise compared all 64000 bytes on every poll.
#pragma once
#include <cstddef>
#include <cstdint>

// Arms the watch over the whole of video memory; false where pages cannot
// be protected (then nothing is watched and callers compare as before).
bool VideoWatchStart();
void VideoWatchStop();
bool VideoWatchActive();

// A bit per watched span of kVideoWatchSpan bytes written since the last
// VideoWatchTake (bit 0 the first span).
constexpr uint32_t kVideoWatchSpan = 4096;
uint32_t VideoWatchWritten();
// Hands over the written spans and protects them again.
uint32_t VideoWatchTake();

// The kernel does not fault on a protected page, it fails the call: a
// system call about to write into memory (a file read) opens the pages
// of its buffer first.
void VideoWatchBeforeWrite(const void* at, size_t bytes);
