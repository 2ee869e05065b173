#!/usr/bin/env bash
# Leaves the game alone in attract mode for HOURS of virtual time (default
# 300) on the headless machine, then checks what a long run must not do:
# the memory report at the exit gives the same free memory at the finish
# as at the start, and the resident size of the process stays flat (after
# the first tenth, it grows by at most SLACK_KB, default 4096).
#   tools/soak.sh            # 300 virtual hours, a release build in build/
#   tools/soak.sh 1000 build-tests   # a longer run of the sanitized build
set -euo pipefail
cd "$(dirname "$0")/.."
hours=${1:-300}
build=${2:-build}
slack=${SLACK_KB:-4096}
if [ ! -x "$build/torvane" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTORVANE_TESTS=OFF >/dev/null
  cmake --build "$build" -j"$(nproc)" >/dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. tools/scratch_home.sh; scratch_home "$work"
for f in "$build"/game/*.DAT; do ln -s "$(realpath "$f")" "$work/"; done
printf '\0\0\0\0\1\1\2\1\7\10\0' >"$work/TRV.SAV"
# The script's waits add up to the hours; its end closes the window, and
# the game leaves through its normal exit with the memory report (m).
{
  left=$((hours * 3600000))
  while [ "$left" -gt 0 ]; do
    step=$((left < 100000000 ? left : 100000000))
    echo "wait $step"
    left=$((left - step))
  done
} >"$work/soak.script"
limit=$(( (hours + 1) * 3600000 ))
(cd "$work" && exec "$(realpath "$OLDPWD/$build/torvane")" --script=soak.script --sound=blaster \
   --time-limit="$limit" m >"$work/out.txt" 2>&1) &
pid=$!
samples=()
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$rss" ] && samples+=("$rss")
  sleep 2
done
wait "$pid" || { echo "soak: the game ended with exit code $?"; cat "$work/out.txt"; exit 1; }
start=$(awk -F': ' '/^Memory at start/ {print $2}' "$work/out.txt")
finish=$(awk -F': ' '/^Memory at finish/ {print $2}' "$work/out.txt")
echo "soak: $hours virtual hours, memory at start $start, at finish $finish"
[ -n "$start" ] && [ "$start" = "$finish" ] || { echo "soak: memory lost"; cat "$work/out.txt"; exit 1; }
n=${#samples[@]}
if [ "$n" -ge 10 ]; then
  base=${samples[$((n / 10))]}
  peak=$base
  for s in "${samples[@]:$((n / 10))}"; do [ "$s" -gt "$peak" ] && peak=$s; done
  echo "soak: resident size after the first tenth ${base} kB, highest ${peak} kB (${n} samples)"
  [ $((peak - base)) -le "$slack" ] || { echo "soak: resident size grew"; exit 1; }
else
  echo "soak: too short a run to sample the resident size (${n} samples)"
fi
