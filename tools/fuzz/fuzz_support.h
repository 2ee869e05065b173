// What every fuzz target shares: the headless machine started once, in a
// scratch directory that holds the data set.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// Fails the run: libFuzzer keeps the input that did it.
#define FUZZ_CHECK(cond)                                                            \
  do {                                                                              \
    if (!(cond)) {                                                                  \
      std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                 \
    }                                                                               \
  } while (0)

// Starts the machine headless in a fresh directory with the data set
// linked in (the build's game directory) and makes it current. With
// residents, also reads the font and the sprite banks as the game does.
void FuzzStartMachine(bool residents);

// A block of the machine's heap holding a copy of data. Each heap block is
// an allocation of its own, so the address sanitizer sees any read or
// write that leaves it.
uint8_t* FuzzHeapCopy(const uint8_t* data, size_t size);

// Writes bytes to a file in the current directory.
void FuzzWriteFile(const char* name, const uint8_t* data, size_t size);
