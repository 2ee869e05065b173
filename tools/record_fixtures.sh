#!/usr/bin/env bash
# Records the replay fixtures afresh: each tests/platform/recordings/*.script
# is played headless with --record, and the recording, its final shot
# (final.png), the closing line of its replay's frame log (how many frames,
# and a hash of them all) and the files it ended with are kept beside the
# script. Run it after a change that alters play
# or the data set on purpose, look at what changed, and commit the result.
# Usage: tools/record_fixtures.sh [BUILD_DIR]   (default build-tests)
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${1:-build-tests}")"
game="$build/torvane"
fixtures="$PWD/tests/platform/recordings"
[ -x "$game" ] || { echo "no $game: build first" >&2; exit 1; }
export ASAN_OPTIONS=detect_leaks=0
expected="$fixtures/expected.txt"
{
  echo "# scene, then the closing line of its replay's frame log: all, the"
  echo "# number of frames and a hash of every one of them"
  echo "# (tools/record_fixtures.sh writes this file)"
} > "$expected.new"
for script in "$fixtures"/*.script; do
  scene="$(basename "$script" .script)"
  work="$(mktemp -d)"
  cp "$build"/game/TRV*.DAT "$work"/
  # Settings as a player left them: no installation questions.
  printf '\0\0\0\0\1\1\2\1\7\10\0' > "$work/TRV.SAV"
  (cd "$work" && "$game" --data="$work" --files="$work" --sound=blaster --script="$script" --record="$work/$scene.trvrec" >/dev/null)
  mkdir "$work/out" "$work/replay"
  cp "$build"/game/TRV*.DAT "$work/replay"/
  (cd "$work/replay" && "$game" --data="$work/replay" --files="$work/replay" --headless --replay="$work/$scene.trvrec" --replay-out="$work/out" \
      --frame-log="$work/frames" >/dev/null)
  cp "$work/$scene.trvrec" "$fixtures/"
  cp "$work/final.png" "$fixtures/$scene.final.png"
  rm -rf "$fixtures/$scene.end"
  mkdir "$fixtures/$scene.end"
  cp "$work"/out/* "$fixtures/$scene.end/" 2>/dev/null || true
  echo "$scene $(tail -n 1 "$work/frames")" >> "$expected.new"
  echo "$scene: $(stat -c %s "$work/$scene.trvrec") bytes, ends $(tail -n 1 "$work/frames")"
  rm -rf "$work"
done
mv "$expected.new" "$expected"
