#include "dataset.h"
#include "sound_effects.h"

// The twelve effects one after another, each a whole WAVE file.
Bytes MakeTrvwDat() {
  Bytes out;
  for (int n = 1; n <= kEffectCount; ++n) {
    Bytes effect = MakeEffect(n);
    out.insert(out.end(), effect.begin(), effect.end());
  }
  return out;
}
