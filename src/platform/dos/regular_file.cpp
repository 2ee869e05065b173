/*
 * Reads a whole file into a string through one descriptor, checking type and size on what was
 * opened rather than on the path, so a file swapped in later cannot slip past the checks.
 */
#include "platform/dos/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

RegularFileRead ReadRegularFile(const std::string& path, uint64_t maxBytes, std::string* bytes, int* error) {
  bytes->clear();
  *error = 0;
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *error = errno;
    return RegularFileRead::CannotOpen;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return RegularFileRead::NotRegular;
  }
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    close(fd);
    return RegularFileRead::TooLarge;
  }
  // Non-blocking mode was needed only for the open; the reads below run in ordinary blocking mode.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *error = errno;
      close(fd);
      return RegularFileRead::CannotRead;
    }
    if (n == 0) break;
    // A file that grows while it is read is still held to the bound.
    if (bytes->size() + static_cast<size_t>(n) > maxBytes) {
      close(fd);
      // Earlier pieces stay in *bytes here and after a read error, so only Read means the contents
      // are complete.
      return RegularFileRead::TooLarge;
    }
    bytes->append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return RegularFileRead::Read;
}
