// The whole of a file the player names or keeps (a script, a recording, the
// settings file), read only when it is a regular file of a bounded size.
#pragma once
#include <cstdint>
#include <string>

enum class RegularFileRead { Read, CannotOpen, NotRegular, TooLarge, CannotRead };

// Opened non-blocking, so that a FIFO cannot hold the caller; *bytes is
// emptied first. *error is errno for CannotOpen and CannotRead.
RegularFileRead ReadRegularFile(const std::string& path, uint64_t maxBytes, std::string* bytes, int* error);
