// TRV2.DAT: the Tomahawk mission's sprites and its eight layouts.
#include <algorithm>

#include "dataset.h"
#include "missions/tomahawk/tomahawk_data.h"
#include "tomahawk_art.h"
#include "tomahawk_layouts.h"

// Each block lands at its fixed offset in a zero-filled file, so bytes that no block covers stay
// zero and the total size matches what PreviewTomahawk demands.
Bytes MakeTrv2Dat() {
  using namespace tomahawk;
  Bytes file(kTrv2DatBytes, 0);
  const Bytes images = MakeTomahawkImages();
  const Bytes site = MakeLaunchSiteImage();
  std::copy(images.begin(), images.end(), file.begin() + kTomahawkImagesAt);
  std::copy(site.begin(), site.end(), file.begin() + kLaunchSiteImageAt);
  WriteTomahawkLayouts(file, kLayoutsAt);
  return file;
}
