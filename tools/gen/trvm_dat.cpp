#include "dataset.h"
#include "sound_music.h"

// The four songs one after another, each padded to its index entry.
Bytes MakeTrvmDat() {
  Bytes out;
  for (int n = 1; n <= kSongCount; ++n) {
    Bytes song = MakeSong(n);
    if (song.empty()) return {};  // did not fit: the generator reports it
    out.insert(out.end(), song.begin(), song.end());
  }
  return out;
}
