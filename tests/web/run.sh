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
command -v sox >/dev/null || fail "sox not found: install sox (tools/deps.sh sox)"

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

# The briefings of a campaign resumed at EXTREME, as the page's player has
# it by then: from the first start's file (saved after mission 1) and from
# a game saved after mission 2.
for saved in 1 2; do
  dir="$work/resume-$saved"
  mkdir -p "$dir/home/.local/share/torvane"
  cp "$native/game"/TRV*.DAT "$dir/"
  printf "\0\0\0\0\\$saved\1\2\3\7\10\0" > "$dir/home/.local/share/torvane/TRV.SAV"
  printf '%s\n' 'wait 1500' 'click left' 'wait 1500' 'click left' 'wait 1500' 'click left' \
    'wait 2500' 'move 160 78' 'wait 300' 'click left' 'wait 3000' \
    "shot briefing-$((saved + 1)).png" > "$dir/resume.script"
  (. "$root/tools/scratch_home.sh"; scratch_home "$dir"
   cd "$dir" && "$native/torvane" --sound=blaster --script=resume.script >/dev/null) ||
    fail "the native game could not take the shot of a resumed campaign's briefing"
  mv "$dir/briefing-$((saved + 1)).png" "$work/reference/"
done

node "$here/browser_test.mjs" "$work/site" "$work/reference" "$work/out"
