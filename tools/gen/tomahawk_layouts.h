// The eight Tomahawk layouts of TRV2.DAT: ten screens of ground each, one
// layout for each Tomahawk mission.
#pragma once
#include <cstddef>

#include "dataset.h"

// Layout k (0..7), tomahawk::kLayoutBytes long: ten screens of
// tomahawk::kObjects ground objects, used entries first.
Bytes TomahawkLayoutBytes(int k);
// Writes the eight layouts into file from offset at, one after another.
void WriteTomahawkLayouts(Bytes& file, size_t at);
// The launch site's width on screen 1: nothing stands there.
int LaunchSiteWidth();
