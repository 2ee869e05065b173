/*
 * Tracks writes to video memory by host page, through write protection and a SIGSEGV handler.
 * VideoWatchStart protects the pages, OnFault opens a page on its first write and sets its bit in
 * the shared mask, and VideoWatchTake empties the mask and protects those pages again. Callers get
 * the page bits converted to spans.
 */
#include "platform/video_watch.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "platform/video.h"

namespace {

uintptr_t base = 0;      // video memory, page aligned
size_t pageBytes = 0;    // the host's page
size_t pageCount = 0;    // pages covering the watched bytes
std::atomic<uint32_t> written{0};  // by host page
std::atomic<bool> armed{false};
struct sigaction previous {};
bool handlerInstalled = false;

constexpr size_t kWatchedBytes = 65536;  // video memory's storage, padded

// Host pages to spans of kVideoWatchSpan (the same when pages are 4 KB).
uint32_t SpansOfPages(uint32_t pages) {
  uint32_t spans = 0;
  for (size_t p = 0; p < pageCount; ++p) {
    if (!(pages >> p & 1)) continue;
    // With 16 KB pages, page 1 covers bytes 16384 to 32767 and so sets spans 4 to 7.
    const size_t first = p * pageBytes / kVideoWatchSpan;
    const size_t last = ((p + 1) * pageBytes - 1) / kVideoWatchSpan;
    for (size_t s = first; s <= last && s < 32; ++s) spans |= 1u << s;
  }
  return spans;
}

void Open(size_t page) {
  mprotect(reinterpret_cast<void*>(base + page * pageBytes), pageBytes, PROT_READ | PROT_WRITE);
  written.fetch_or(1u << page);
}

void OnFault(int signal, siginfo_t* info, void* context) {
  const uintptr_t at = reinterpret_cast<uintptr_t>(info->si_addr);
  if (armed.load() && at >= base && at < base + pageCount * pageBytes) {
    // Returning runs the faulting write again, which now succeeds because the page is open.
    Open((at - base) / pageBytes);
    return;
  }
  // Not ours: whoever was there before deals with it, or the default
  // action ends the program as it would have.
  if (previous.sa_flags & SA_SIGINFO) {
    previous.sa_sigaction(signal, info, context);
  } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
    previous.sa_handler(signal);
  } else {
    sigaction(SIGSEGV, &previous, nullptr);  // the faulting write comes again
  }
}

}  // namespace

bool VideoWatchStart() {
  if (armed.load()) return true;
  const long page = sysconf(_SC_PAGESIZE);
  const uintptr_t memory = reinterpret_cast<uintptr_t>(VideoMemory());
  // The pages must tile the watched bytes exactly, and there may be at most 32 of them, one per
  // bit of the mask.
  if (page <= 0 || kWatchedBytes % static_cast<size_t>(page) != 0 ||
      memory % static_cast<uintptr_t>(page) != 0 || kWatchedBytes / static_cast<size_t>(page) > 32)
    return false;
  base = memory;
  pageBytes = static_cast<size_t>(page);
  pageCount = kWatchedBytes / pageBytes;
  // The handler stays installed after VideoWatchStop. Installing it twice would store OnFault as
  // its own predecessor, and a foreign fault would then call it without end.
  if (!handlerInstalled) {
    struct sigaction action {};
    action.sa_sigaction = OnFault;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    if (sigaction(SIGSEGV, &action, &previous) != 0) return false;
    handlerInstalled = true;
  }
  written.store(0);
  // Armed before the pages are protected, so that OnFault recognises a fault that comes at once.
  armed.store(true);
  if (mprotect(reinterpret_cast<void*>(base), kWatchedBytes, PROT_READ) != 0) {
    armed.store(false);
    return false;
  }
  return true;
}

void VideoWatchStop() {
  if (!armed.load()) return;
  // Opened before disarming, for the same reason: a fault on a protected page while disarmed would
  // be passed on as foreign.
  mprotect(reinterpret_cast<void*>(base), kWatchedBytes, PROT_READ | PROT_WRITE);
  armed.store(false);
}

bool VideoWatchActive() { return armed.load(); }

// Only looks: the bits stay set and the pages stay open until VideoWatchTake.
uint32_t VideoWatchWritten() { return SpansOfPages(written.load()); }

uint32_t VideoWatchTake() {
  const uint32_t pages = written.exchange(0);
  for (size_t p = 0; p < pageCount; ++p)
    if (pages >> p & 1)
      mprotect(reinterpret_cast<void*>(base + p * pageBytes), pageBytes, PROT_READ);
  return SpansOfPages(pages);
}

void VideoWatchBeforeWrite(const void* at, size_t bytes) {
  if (!armed.load() || bytes == 0) return;
  const uintptr_t from = reinterpret_cast<uintptr_t>(at), to = from + bytes;
  for (size_t p = 0; p < pageCount; ++p) {
    const uintptr_t page = base + p * pageBytes;
    // Both ranges exclude their end, so a buffer starting exactly where a page ends leaves that
    // page closed. Open also marks the page as written, whether or not the call then changes it.
    if (page < to && page + pageBytes > from) Open(p);
  }
}
