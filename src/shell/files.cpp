/*
 * Tells whether a file can be opened by opening it with run-time checking off, then closing it
 * again.
 */
#include "shell/files.h"

#include "platform/dosfile.h"

bool FileExists(const std::string& name) {
  FileSetChecking(false);
  DosFile f;
  bool opened = FileReset(f, name);
  IoResult();
  if (opened) FileClose(f);
  IoResult();
  FileSetChecking(true);
  return opened;
}
