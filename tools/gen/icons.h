// The desktop's icons: torvane-N.png for each size and torvane.svg.
#pragma once
#include <filesystem>

inline constexpr int kIconSizes[7] = {16, 24, 32, 48, 64, 128, 256};

bool WriteIcons(const std::filesystem::path& dir);
