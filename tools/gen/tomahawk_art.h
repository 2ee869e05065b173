// The Tomahawk mission's own sprites in TRV2.DAT: the cruise missile, the
// spark of a hit, the three frames of its explosion and the launch site.
#pragma once
#include "dataset.h"

// TomahawkImages, exactly tomahawk::kTomahawkImagesSize bytes.
Bytes MakeTomahawkImages();
// LaunchSiteImage, exactly tomahawk::kLaunchSiteImageSize bytes.
Bytes MakeLaunchSiteImage();
