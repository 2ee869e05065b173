#!/usr/bin/env bash
# Builds the Debian package build-package/torvane_VERSION_amd64.deb: a
# release build under /usr with Debian's hardening flags (dpkg-buildflags),
# its dependencies worked out from the libraries it links (dpkg-shlibdeps).
#   tools/package.sh            # then: sudo apt install ./build-package/torvane_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh dpkg-dev fakeroot
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CFLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CFLAGS CXXFLAGS LDFLAGS
# None: the flags above are the whole of them, as Debian builds its packages.
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
      -DTORVANE_TESTS=OFF >/dev/null
cmake --build build-package -j"${JOBS:-$(nproc)}" >/dev/null
(cd build-package && fakeroot cpack -G DEB >/dev/null)
ls build-package/torvane_*_amd64.deb
