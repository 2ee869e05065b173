#!/usr/bin/env bash
# Builds Torvane for web browsers: a folder that any static web server can
# serve (index.html, torvane.js, torvane.wasm, torvane.data).
# Usage: tools/web/build.sh [OUT]   (default: build-web/site in the clone)
#
# SDL2, zlib and AdPlug's FM cores are built from Debian's source packages
# of the versions the native game links, once, into the user's cache folder
# (TORVANE_WEB_CACHE, else ${XDG_CACHE_HOME:-~/.cache}/torvane-web), keyed
# by those versions and emscripten's. The sources come through an apt
# configuration of the cache's own; the system's apt sources stay as they are.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:-$root/build-web/site}"
cache="${TORVANE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/torvane-web}"
jobs="$(nproc)"; [ "$jobs" -gt 5 ] && jobs=5
# Debian's emscripten finds Debian's acorn only here when nodejs is newer.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

say() { echo "web build: [${SECONDS} s] $*" >&2; }
die() { say "$*"; exit 1; }

command -v emcc >/dev/null && command -v emcmake >/dev/null ||
  die "emcc not found: install Debian's emscripten (tools/deps.sh emscripten)"
command -v dpkg-source >/dev/null || die "dpkg-source not found: install dpkg-dev"

# The versions the native build links; the browser build takes the same.
source_version() {
  dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null ||
    die "$1 is not installed: run tools/deps.sh first"
}
sdl_version="$(source_version libsdl2-dev)"
zlib_version="$(source_version zlib1g-dev)"
adplug_version="$(source_version libadplug-dev)"
em_version="$(emcc -dumpversion 2>/dev/null | head -n1)"
[ -n "$em_version" ] || die "emcc does not run (is NODE_PATH right for its acorn?)"
# Raise when the way the libraries are built changes.
recipe=3
key="em$em_version-sdl$sdl_version-zlib$zlib_version-adplug$adplug_version-r$recipe"
key="${key//[:+~]/_}"
deps="$cache/deps/$key"

# ---- Debian's source packages, through the cache's own apt configuration ----
fetch_sources() {
  local apt="$cache/apt" src="$1"
  mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/cache/archives/partial" "$src"
  # The system's Debian entries, as deb-src.
  local list="$apt/parts/debian-src.sources"
  : > "$list"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -e 's/^Types:.*/Types: deb-src/' -e 's/^Components:.*/Components: main/' \
        /etc/apt/sources.list.d/debian.sources > "$list"
  fi
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]\+\(\(\[[^]]*\][[:space:]]\+\)\?[^[:space:]]*debian[^[:space:]]*[[:space:]]\+[^[:space:]]\+\).*/deb-src \1 main/p' \
        /etc/apt/sources.list > "$apt/parts/debian-src.list"
  fi
  [ -s "$list" ] || [ -s "$apt/parts/debian-src.list" ] ||
    die "no Debian entry in the system's apt sources to take deb-src entries from"
  local opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt/parts"
              -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache")
  say "fetching the source packages of SDL2 $sdl_version, zlib $zlib_version, AdPlug $adplug_version"
  apt-get "${opts[@]}" -q update >&2 || die "apt-get update of the source lists failed"
  (cd "$src" && apt-get "${opts[@]}" -q source "libsdl2=$sdl_version" "zlib=$zlib_version" \
                 "adplug=$adplug_version" >&2) || die "apt-get source failed"
}

# compile COMPILER OUTDIR [-DFLAG...] SOURCES...: objects side by side, any
# failure fails the build.
compile() {
  local cc="$1" dir="$2"; shift 2
  local flags=() sources=()
  for a in "$@"; do
    case "$a" in -*) flags+=("$a") ;; *) sources+=("$a") ;; esac
  done
  printf '%s\n' "${sources[@]}" |
    xargs -P "$jobs" -I{} sh -c 'cc=$0 src=$1 dir=$2; shift 2
      "$cc" -O2 -w "$@" -c "$src" -o "$dir/$(basename "$src").o"' \
      "$cc" {} "$dir" "${flags[@]}" ||
    die "$cc failed on a source of $(basename "$(dirname "${sources[0]}")")"
}

build_deps() {
  local work="$cache/work-$key"
  rm -rf "$work" "$deps.partial"
  mkdir -p "$work" "$deps.partial/lib" "$deps.partial/include"
  fetch_sources "$work/src"
  local sdl zlib adplug
  sdl="$(find "$work/src" -maxdepth 1 -type d -name 'libsdl2-*' | head -n1)"
  zlib="$(find "$work/src" -maxdepth 1 -type d -name 'zlib-*' | head -n1)"
  adplug="$(find "$work/src" -maxdepth 1 -type d -name 'adplug-*' | head -n1)"
  [ -d "$sdl" ] && [ -d "$zlib" ] && [ -d "$adplug" ] || die "the source packages did not unpack"

  # SDL2 from its sources and the configuration it ships for emscripten,
  # not through its CMake build: that one spends minutes probing the
  # compiler, one emcc run per question, for answers that never change.
  # Only the parts the game uses: video, audio, events, joystick and game
  # controller, timers; no renderer (the picture goes through the window
  # surface), no haptic, sensor or virtual joystick.
  say "building SDL2"
  local s="$sdl/src"
  mkdir -p "$work/sdl" "$deps.partial/include/SDL2"
  compile emcc "$work/sdl" -I"$sdl/include" -DSDL_RENDER_DISABLED=1 \
    "$s"/*.c "$s"/atomic/*.c "$s"/audio/*.c "$s"/audio/{emscripten,dummy,disk}/*.c \
    "$s"/cpuinfo/*.c "$s"/dynapi/*.c "$s"/events/*.c "$s"/file/*.c \
    "$s"/filesystem/emscripten/*.c "$s"/haptic/*.c "$s"/haptic/dummy/*.c \
    "$s"/hidapi/SDL_hidapi.c "$s"/joystick/{SDL_gamecontroller,SDL_joystick,controller_type}.c \
    "$s"/joystick/emscripten/*.c "$s"/loadso/dlopen/*.c "$s"/locale/*.c \
    "$s"/locale/emscripten/*.c "$s"/misc/*.c "$s"/misc/emscripten/*.c "$s"/power/*.c \
    "$s"/power/emscripten/*.c "$s"/render/{SDL_render,SDL_yuv_sw}.c "$s"/sensor/*.c \
    "$s"/sensor/dummy/*.c \
    "$s"/stdlib/*.c "$s"/thread/*.c "$s"/thread/generic/*.c "$s"/timer/*.c "$s"/timer/unix/*.c \
    "$s"/video/*.c "$s"/video/emscripten/*.c "$s"/video/yuv2rgb/*.c
  emar rcs "$deps.partial/lib/libSDL2.a" "$work/sdl"/*.o
  cp "$sdl"/include/*.h "$deps.partial/include/SDL2/"

  say "building zlib"
  mkdir -p "$work/zlib"
  compile emcc "$work/zlib" -DZ_HAVE_UNISTD_H "$zlib"/*.c
  emar rcs "$deps.partial/lib/libz.a" "$work/zlib"/*.o
  cp "$zlib/zlib.h" "$zlib/zconf.h" "$deps.partial/include/"

  # Only the FM cores of AdPlug that --opl= offers (MAME's and Nuked; the
  # DOSBox core is the project's own, third_party/dosbox_opl) and the chip
  # interface they share; the players and libbinio are not needed.
  say "building AdPlug's FM cores"
  mkdir -p "$work/adplug" "$deps.partial/include/adplug"
  compile emcc "$work/adplug" "$adplug"/src/{fmopl.c,nukedopl.c}
  compile em++ "$work/adplug" "$adplug"/src/{emuopl.cpp,nemuopl.cpp}
  emar rcs "$deps.partial/lib/libadplug-fm.a" "$work/adplug"/*.o
  cp "$adplug"/src/{opl.h,emuopl.h,fmopl.h,nemuopl.h,nukedopl.h} \
     "$deps.partial/include/adplug/"

  rm -rf "$deps"
  mv "$deps.partial" "$deps"
  rm -rf "$work"
}

if [ ! -f "$deps/lib/libSDL2.a" ] || [ ! -f "$deps/lib/libz.a" ] ||
   [ ! -f "$deps/lib/libadplug-fm.a" ]; then
  build_deps
else
  say "libraries from the cache: $deps"
fi

# ---- The data set and the title picture, from a native build ----
native="${TORVANE_NATIVE_BUILD:-$root/build-web/native}"
if [ ! -f "$native/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=Release -DTORVANE_TESTS=OFF >/dev/null
fi
say "building the data set natively in $native"
cmake --build "$native" -j"$jobs" --target torvane dataset >/dev/null

# ---- The game ----
em="$root/build-web/em"
say "building the game with emscripten in $em"
emcmake cmake -S "$root" -B "$em" -DCMAKE_BUILD_TYPE=Release -DTORVANE_WEB_DEPS="$deps" \
  -DTORVANE_WEB_DATA="$native/game" >/dev/null
cmake --build "$em" -j"$jobs" >/dev/null

# ---- The folder ----
mkdir -p "$out"
for f in torvane.js torvane.wasm torvane.data; do cp "$em/$f" "$out/$f"; done
for f in index.html page.js page.css; do cp "$root/tools/web/$f" "$out/$f"; done
# The click-to-start card shows the title as the game draws it.
shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT
cp "$native/game"/TRV*.DAT "$shots/"
printf '\0\0\0\0\1\1\2\1\7\10\0' > "$shots/TRV.SAV"
printf 'wait 1500\nshot title.png\n' > "$shots/title.script"
(. "$root/tools/scratch_home.sh"; scratch_home "$shots"
 cd "$shots" && "$native/torvane" --sound=none --script=title.script >/dev/null 2>&1) ||
  die "the native game could not draw the title"
cp "$shots/title.png" "$out/title.png"
say "done: $out (serve it with: python3 -m http.server --bind 127.0.0.1 -d $out)"
