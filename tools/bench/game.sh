#!/usr/bin/env bash
# The real game as a player runs it, in its window under a private Xvfb at
# the default size, with an audio device (SDL's dummy driver, which takes
# the sound at the pace a card would): the CPU time of the game's process
# and of the X server over a stretch of the main menu with music, then of a
# Scud practice mission in play.
#
#   tools/bench/game.sh [seconds] [extra torvane options...]   (default 20)
#
# e.g. tools/bench/game.sh 20 --opl=nuked --renderer=gpu
# TORVANE_BIN=path runs another build; BENCH_DISPLAY=:N picks the display;
# BENCH_SHOTS=DIR keeps a screenshot of each stretch.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-20}"
shift || true
tools/deps.sh xvfb xdotool
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTORVANE_TESTS=OFF >/dev/null
cmake --build build-bench --target torvane dataset -j2 >/dev/null
game="${TORVANE_BIN:-$(pwd)/build-bench/torvane}"

dir="$(mktemp -d)"
. tools/scratch_home.sh; scratch_home "$dir"
cp build-bench/game/*.DAT "$dir"
cd "$dir"
# The first run's questions answered once, headless, as a player would.
printf 'wait 1000\nkey n\nwait 1000\nkey Enter\nwait 1000\nkey Enter\nwait 2000\n' >install.script
"$game" --script=install.script --sound=blaster >/dev/null

display="${BENCH_DISPLAY:-:$((90 + RANDOM % 100))}"
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
pid=""
clicker=""
trap 'kill $clicker $pid 2>/dev/null || true; kill $xvfb 2>/dev/null || true; rm -rf "$dir"' EXIT
sleep 1
# A display already taken would put our window on someone else's screen.
kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb could not start on $display" >&2; exit 1; }
export DISPLAY="$display"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
# CPU of the game and of the X server over the given seconds.
measure() {
  local g0 x0 g1 x1
  g0=$(ticks "$pid"); x0=$(ticks "$xvfb")
  sleep "$seconds"
  g1=$(ticks "$pid"); x1=$(ticks "$xvfb")
  if [ -n "${BENCH_SHOTS:-}" ]; then
    import -window root "$BENCH_SHOTS/$(echo "$1" | tr -cd 'a-zA-Z').png" 2>/dev/null || true
  fi
  awk -v g=$((g1 - g0)) -v x=$((x1 - x0)) -v s="$seconds" -v hz="$hz" -v what="$1" \
    'BEGIN { printf "%-28s game %5.2f %% of one core, X server %5.2f %%\n", what, 100 * g / hz / s, 100 * x / hz / s }'
}

# Screen pixels of a picture pixel: the window fills 960 x 720 in the
# middle of the 1280 x 1024 screen.
at() { echo $((160 + $1 * 3)) $((152 + $2 * 18 / 5)); }
click() { xdotool mousemove $(at "$1" "$2"); sleep 0.3; xdotool click 1; }

SDL_AUDIODRIVER=dummy "$game" "$@" >/dev/null 2>&1 &
pid=$!
sleep 3
# Keys go to the window under the pointer: through the title's two pages
# and the credits to the main menu (its 45 idle seconds are long enough).
xdotool mousemove $(at 160 100)
for _ in 1 2 3; do sleep 0.6; xdotool key space; sleep 2; done
sleep 2
xdotool mousemove $(at 150 110)
measure "main menu, music playing:"
# Each kind of mission from the practice menu, played as a player would:
# the pointer over the field and a shot every two seconds, then the pause
# box and Esc back to the main menu.
play() {  # name, quadrant x, y, where to aim x, y
  click 160 65             # Practice
  sleep 3
  click "$2" "$3"
  sleep 4
  xdotool mousemove $(at "$4" "$5")
  (for _ in $(seq $((seconds / 2 + 2))); do sleep 2; xdotool click 1; done) &
  clicker=$!
  sleep 4
  measure "$1 mission in play:"
  kill $clicker 2>/dev/null || true
  wait $clicker 2>/dev/null || true
  clicker=""
  xdotool key space; sleep 1; xdotool key Escape; sleep 4
}
play Scud 105 161 200 60
play Combat 105 87 160 60
play Tank 213 87 60 100
play Tomahawk 213 161 160 80
