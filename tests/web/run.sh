#!/usr/bin/env bash
# The browser build's proof: builds the folder with tools/web/build.sh,
# takes the native headless shots of the screens it compares, and plays
# the page in headless chromium (browser_test.mjs).
# Usage: tests/web/run.sh [NATIVE_BUILD]   (a native build folder whose
# torvane and data set to use; default: the one build.sh makes)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
fail() { echo "browser test: $*" >&2; exit 1; }
command -v chromium >/dev/null || fail "chromium not found: install Debian's chromium (tools/deps.sh chromium)"
command -v node >/dev/null || fail "node not found: install nodejs"

work="$root/build-web/test"
rm -rf "$work"
mkdir -p "$work/reference" "$work/out" "$work/game"
if [ -n "${1:-}" ]; then export TORVANE_NATIVE_BUILD="$(cd "$1" && pwd)"; fi
native="${TORVANE_NATIVE_BUILD:-$root/build-web/native}"
"$root/tools/web/build.sh" "$work/site"

# The native game's shots of the screens the page must show alike: a first
# start with a Sound Blaster, the title, the main and the practice menu.
cp "$native/game"/TRV*.DAT "$work/game/"
cat > "$work/game/reference.script" <<'SCRIPT'
wait 1000
shot question-bloodless.png
key n
wait 500
shot warning-sound.png
key Enter
wait 500
shot warning-blaster.png
key Enter
wait 1500
shot title.png
click left
wait 1500
click left
wait 1500
click left
wait 2500
move 160 150
wait 300
shot menu.png
move 160 64
wait 300
click left
wait 2000
shot practice.png
SCRIPT
(. "$root/tools/scratch_home.sh"; scratch_home "$work"
 cd "$work/game" && "$native/torvane" --sound=blaster --script=reference.script >/dev/null) ||
  fail "the native game could not take the reference shots"
mv "$work/game"/*.png "$work/reference/"

node "$here/browser_test.mjs" "$work/site" "$work/reference" "$work/out"
