/*
 * Caches by maker address; map references stay valid as later entries arrive.
 */
#include "dataset.h"

#include <map>

const Bytes& Made(Bytes (*make)()) {
  static std::map<Bytes (*)(), Bytes> made;
  auto it = made.find(make);
  if (it == made.end()) it = made.emplace(make, make()).first;
  return it->second;
}
