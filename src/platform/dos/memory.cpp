// Conventional memory. Each block is a separate allocation of exactly its
// size, so that the sanitizers see a read past a block's end; the heap
// itself only counts what is reserved against its fixed capacity.
#include "platform/dos/memory.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>

#include "platform/dos/dosfile.h"
#include "platform/dos/devices.h"

namespace {

struct Extent {
  uint32_t size;
  bool heapBlock;
};

uint32_t capacity = kDefaultHeapBytes;
uint32_t used = 0;
std::map<const uint8_t*, Extent>& Extents() {
  static std::map<const uint8_t*, Extent> extents;
  return extents;
}

constexpr int kInvalidPointer = 204;

}  // namespace

void HeapReset(uint32_t bytes) {
  auto& extents = Extents();
  for (auto it = extents.begin(); it != extents.end();) {
    if (it->second.heapBlock) {
      std::free(const_cast<uint8_t*>(it->first));
      it = extents.erase(it);
    } else {
      ++it;
    }
  }
  capacity = bytes ? bytes : kDefaultHeapBytes;
  used = 0;
}

uint8_t* HeapGet(uint32_t size) {
  if (size > capacity - used) return nullptr;
  // A block of 0 bytes still gets an address of its own.
  auto* block = static_cast<uint8_t*>(std::calloc(size ? size : 1, 1));
  if (!block) return nullptr;
  Extents()[block] = Extent{size, true};
  used += size;
  return block;
}

void HeapFree(void* block, uint32_t size) {
  auto& extents = Extents();
  auto it = extents.find(static_cast<const uint8_t*>(block));
  if (it == extents.end() || !it->second.heapBlock || it->second.size != size) {
    RunTimeError(kInvalidPointer, "");
  }
  used -= size;
  extents.erase(it);
  std::free(block);
}

uint32_t HeapFreeBytes() { return capacity - used; }
uint32_t HeapCapacity() { return capacity; }

bool MemExtentOf(const void* p, const uint8_t** begin, const uint8_t** end) {
  auto& extents = Extents();
  const auto* q = static_cast<const uint8_t*>(p);
  auto it = extents.upper_bound(q);
  if (it == extents.begin()) return false;
  it = std::prev(it);
  const uint8_t* b = it->first;
  const uint8_t* e = b + it->second.size;
  // A block of 0 bytes is still known: it has nothing to read, rather
  // than being taken at its word like memory the machine cannot place.
  if (q < b || (q >= e && q != b)) return false;
  if (begin) *begin = b;
  if (end) *end = e;
  return true;
}

void MemRegister(const void* begin, uint32_t size) {
  if (!begin || size == 0) return;
  Extents()[static_cast<const uint8_t*>(begin)] = Extent{size, false};
}
