#!/usr/bin/env bash
# Plays same_game.script headless with the given game binary in a fresh
# copy of the data set and keeps its shots, TRV.SAV and TRV.SCR in OUT.
# Run it with the binary before and after a change and compare the two
# folders (diff -r). The test SameGame.TheWalkShowsEveryScreenAndPlaysTheSameTwice
# runs it from CTest. The exit code is the game's (the files are kept
# whatever it is).
# Usage: same_game.sh TORVANE GAME_DIR OUT
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game="$(realpath "$1")"; data="$(realpath "$2")"; out="$3"
rm -rf "$out"; mkdir -p "$out"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
. "$here/../../tools/scratch_home.sh"; scratch_home "$work"
cp "$data"/TRV*.DAT "$work"/
# Settings as a player left them: no installation questions.
printf '\0\0\0\0\1\1\2\1\7\10\0' > "$work/TRV.SAV"
status=0
( cd "$work" && "$game" --sound=blaster --script="$here/same_game.script" >/dev/null 2>&1 ) || status=$?
for f in "$work"/*.png "$work"/TRV.SAV "$work"/TRV.SCR; do
  [ -e "$f" ] && cp "$f" "$out"/
done
ls "$out"
if [ "$status" != 0 ]; then
  echo "same_game.sh: the game ended with code $status" >&2
fi
exit "$status"
