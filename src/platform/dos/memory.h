// Conventional memory: a heap of fixed capacity (--heap=BYTES) from which
// the game reserves blocks and frees them again with the size it reserved.
#pragma once
#include <cstdint>

// Reserves size bytes, or returns nullptr when the heap cannot hold them.
uint8_t* HeapGet(uint32_t size);
// Frees a block with the size it was reserved with; a wrong size or an
// unknown address ends the program with a run-time error (heap corrupt).
void HeapFree(void* block, uint32_t size);
// Total free bytes (all free blocks together).
uint32_t HeapFreeBytes();
uint32_t HeapCapacity();

// The extent of memory that p points into: a heap block, video memory or
// a table of the program registered with MemRegister. Drawing routines use
// it to keep every read and write inside the block it belongs to. Returns
// false when p lies in none.
bool MemExtentOf(const void* p, const uint8_t** begin, const uint8_t** end);
void MemRegister(const void* begin, uint32_t size);
