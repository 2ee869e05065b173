// Where a drawing routine may read and write. Every frame, block and sprite
// of the game lives in memory the machine can measure (the heap, video
// memory, registered tables); the routines below turn that into the window
// a routine keeps to, so that damaged data can draw wrongly but never lands
// outside the frame or block it belongs to.
#pragma once
#include <cstdint>

constexpr int32_t kFrameBytes = 64000;

// The writable part of a 320 x 200 frame that starts at dest, as offsets
// from dest: [0, limit). limit is 64000 unless the block holding the frame
// ends sooner. Memory the machine does not know is taken at its word.
int32_t FrameLimit(const uint8_t* dest);

// How many bytes may be read from p: the rest of its block, at most
// nominal; nominal itself when p lies in no block the machine knows.
uint32_t ReadableFrom(const uint8_t* p, uint32_t nominal);

// Writes n bytes from src to dest + offset, dropping any that fall outside
// [0, limit) of the frame.
void CopyIntoFrame(uint8_t* dest, int32_t limit, int32_t offset,
                   const uint8_t* src, int32_t n);
void FillInFrame(uint8_t* dest, int32_t limit, int32_t offset, uint8_t value,
                 int32_t n);
