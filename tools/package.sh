#!/usr/bin/env bash
# Builds the Debian package torvane_VERSION_amd64.deb in build-package/ (or
# $BUILD_DIR): a release build under /usr with Debian's hardening flags
# (dpkg-buildflags), its dependencies worked out from the libraries it
# links (dpkg-shlibdeps). Then: sudo apt install ./build-package/torvane_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build-package}"
tools/deps.sh dpkg-dev fakeroot
mkdir -p "$build"
# One build at a time in a folder, when tests ask for it side by side.
exec 9>"$build/.package.lock"
flock 9
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CFLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CFLAGS CXXFLAGS LDFLAGS
# None: the flags above are the whole of them, as Debian builds its packages.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
      -DTORVANE_TESTS=OFF >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" >/dev/null 2>"$build/build.log" \
  || { cat "$build/build.log" >&2; exit 1; }
(cd "$build" && fakeroot cpack -G DEB >/dev/null)
ls "$(cd "$build" && pwd)"/torvane_*_amd64.deb
