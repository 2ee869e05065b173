#!/usr/bin/env bash
# The real game as a player runs it, in its window under a private Xvfb at
# the default size, with an audio device (SDL's dummy driver, which takes
# the sound at the pace a card would): the CPU time of the game's process
# (all its threads) and of the X server over a stretch of the main menu
# with music, then of each kind's practice mission in play. Beside it, in
# the same Xvfb and the same minutes, the anchor: a DOS program that
# busy-waits on the DOS clock (tools/bench/anchor.asm) in Debian's dosbox.
#
#   tools/bench/game.sh [seconds] [extra torvane options...]   (default 20)
#
# Every stretch is played BENCH_RUNS times (default 3), each run in a game
# started afresh, and printed as min / median / max in % of one core, and
# as the game's share over the anchor's in the same minutes. The
# shots taken during each stretch must show it still playing, or the run
# fails: a mission that ended early would measure the tally instead.
# e.g. tools/bench/game.sh 20 --opl=nuked --renderer=gpu
# TORVANE_BIN=path runs another build; BENCH_DISPLAY=:N picks the display;
# BENCH_SHOTS=DIR keeps the shots; BENCH_TABLE=FILE writes the summary
# as a Markdown table.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-20}"
shift || true
runs="${BENCH_RUNS:-3}"
tools/deps.sh xvfb xdotool imagemagick nasm dosbox
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTORVANE_TESTS=OFF >/dev/null
cmake --build build-bench --target torvane dataset -j2 >/dev/null
game="${TORVANE_BIN:-$(pwd)/build-bench/torvane}"
src="$(pwd)"

dir="$(mktemp -d)"
. tools/scratch_home.sh; scratch_home "$dir"
shots="${BENCH_SHOTS:-$dir/shots}"
mkdir -p "$shots" "$dir/game" "$dir/dos"
cp build-bench/game/*.DAT "$dir/game"
nasm -f bin tools/bench/anchor.asm -o "$dir/dos/ANCHOR.COM"
cd "$dir/game"
# The first run's questions answered once, headless, as a player would.
printf 'wait 1000\nkey n\nwait 1000\nkey Enter\nwait 1000\nkey Enter\nwait 2000\n' >install.script
"$game" --script=install.script --sound=blaster >/dev/null

# Wide enough for the game's window in the middle and dosbox's at the left.
display="${BENCH_DISPLAY:-:$((90 + RANDOM % 100))}"
Xvfb "$display" -screen 0 2560x1024x24 >/dev/null 2>&1 &
xvfb=$!
pid=""
steer=""
anchor=""
anchorTimer=""
trap 'kill $steer $pid $anchorTimer 2>/dev/null || true; kill $xvfb 2>/dev/null || true; rm -rf "$dir"' EXIT
sleep 1
# A display already taken would put our window on someone else's screen.
kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb could not start on $display" >&2; exit 1; }
export DISPLAY="$display"

printf '[sdl]\noutput=surface\n[autoexec]\nmount c "%s"\nc:\nANCHOR.COM\nexit\n' "$dir/dos" >"$dir/dos/anchor.conf"
# Started bare in the background, dosbox now and then dies of an
# interrupted call on its X connection; under timeout it does not.
HOME="$dir/dos" SDL_VIDEO_WINDOW_POS=0,0 SDL_AUDIODRIVER=dummy \
  timeout 7200 dosbox -conf "$dir/dos/anchor.conf" >"$dir/dos/log" 2>&1 &
anchorTimer=$!
sleep 1
anchor=$(pgrep -P "$anchorTimer")

# Nanoseconds on the CPU of a process, all its threads.
cpu() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'; }
load() { cut -d' ' -f1 /proc/loadavg; }

# The picture's place on the screen once the window is up: 960 x 720, 4:3.
winx=0
winy=0
at() { echo $((winx + $1 * 3)) $((winy + $2 * 18 / 5)); }
click() { xdotool mousemove $(at "$1" "$2"); sleep 0.3; xdotool click 1; }

# What a shot must show, by stretch: a part of the picture (x, y, w, h in
# picture pixels), a test of each of its pixels (r, g, b from 0 to 1) and
# the share of them that must pass.
declare -A probe=(
  [menu]="96 8 128 14|r > 0.6 && b < 0.45|0.1"           # the golden title
  [Scud]="4 3 4 3|max(r, g) > 0.5 && b < 0.35|0.5"  # the town's bar
  [Combat]="205 178 45 6|r > 0.6 && g > 0.6 && b > 0.6|0.15"  # "Weapon:"
  [Tank]="4 3 4 3|max(r, g) > 0.5 && b < 0.35|0.5"  # the tank's bars
  [Tomahawk]="4 3 4 3|max(r, g) > 0.5 && b < 0.35|0.5"  # the hits bar
)
shot() {  # stretch name, run, number
  local f="$shots/$1-run$2-$3.png" p="${probe[$1]}" x y w h test share
  import -window root -crop 960x720+"$winx"+"$winy" +repage "$f"
  IFS='|' read -r place test share <<<"$p"
  read -r x y w h <<<"$place"
  local got
  got=$(convert "$f" -crop $((w * 3))x$((h * 18 / 5))+$((x * 3))+$((y * 18 / 5)) +repage \
    -fx "$test ? 1 : 0" -format '%[fx:mean]' info:)
  if ! awk -v got="$got" -v share="$share" 'BEGIN { exit !(got >= share) }'; then
    echo "$1, run $2: shot $3 ($f) does not show the stretch playing ($got of the probe)" >&2
    return 1
  fi
  # Something moves from shot to shot: a frozen picture is not play.
  if [ "$3" -gt 1 ] && [ "$1" != menu ]; then
    local diff
    diff=$(compare -metric AE "$shots/$1-run$2-$(($3 - 1)).png" "$f" null: 2>&1 || true)
    if [ "${diff%% *}" = 0 ]; then
      echo "$1, run $2: shot $3 is the same picture as the one before" >&2
      return 1
    fi
  fi
}

results="$dir/results"
: >"$results"
# The stretch: CPU of the game, the anchor and the X server over the given
# milliseconds, with a shot every four seconds; a stretch may be measured
# in pieces (a Tomahawk missile does not last the whole of it), added up
# until report.
sumGame=0 sumAnchor=0 sumX=0 sumTime=0 shotCount=0
measure() {  # stretch name, run, milliseconds
  local g0 a0 x0 t0 g1 a1 x1 t1 end
  g0=$(cpu "$pid"); a0=$(cpu "$anchor"); x0=$(cpu "$xvfb"); t0=$(date +%s%N)
  end=$((t0 + $3 * 1000000))
  while :; do
    local left=$(( (end - $(date +%s%N)) / 1000000 ))
    [ "$left" -le 0 ] && break
    if [ "$left" -gt 4000 ]; then sleep 4; else sleep "$(awk -v l="$left" 'BEGIN { print l / 1000 }')"; fi
    shotCount=$((shotCount + 1))
    shot "$1" "$2" "$shotCount"
  done
  g1=$(cpu "$pid"); a1=$(cpu "$anchor"); x1=$(cpu "$xvfb"); t1=$(date +%s%N)
  local p
  for p in "$pid" "$anchor"; do
    kill -0 "$p" 2>/dev/null || { echo "$1, run $2: process $p ended during the stretch" >&2; return 1; }
  done
  sumGame=$((sumGame + g1 - g0)); sumAnchor=$((sumAnchor + a1 - a0))
  sumX=$((sumX + x1 - x0)); sumTime=$((sumTime + t1 - t0))
}
report() {  # stretch name
  local rss
  rss=$(awk '/VmRSS/ { print $2 }' /proc/"$pid"/status)
  awk -v what="$1" -v g=$sumGame -v a=$sumAnchor -v x=$sumX -v t=$sumTime \
    -v rss="$rss" -v load="$(load)" 'BEGIN {
      printf "%s %.3f %.3f %.3f %.1f %s\n", what, 100 * g / t, 100 * a / t, 100 * x / t, rss / 1024, load }' \
    | tee -a "$results" | awk '{ printf "  %-9s game %5.2f %%, anchor %5.2f %%, X server %5.2f %%, %5.1f MB resident, load %s\n", $1, $2, $3, $4, $5, $6 }'
  sumGame=0 sumAnchor=0 sumX=0 sumTime=0 shotCount=0
}

play() {  # name, run, quadrant x, y, where to aim x, y, how (fire, sweep, steer), pieces
  local piece
  for piece in $(seq "$8"); do
    click 160 65             # Practice
    sleep 3
    click "$3" "$4"
    sleep 4
    click "$5" "$6"          # the briefing's "Click Mouse to Begin!"
    sleep 1
    if [ "$7" = fire ]; then
      # Fire every second, a little to either side.
      (while :; do sleep 1; xdotool mousemove $(at $(($5 - 20)) "$6") click 1
                   sleep 1; xdotool mousemove $(at $(($5 + 20)) "$6") click 1; done) &
    elif [ "$7" = sweep ]; then
      # Fire twice a second across the whole sky, so that the town lasts.
      (while :; do for x in 40 200 120 280 80 240 160; do
         sleep 0.5; xdotool mousemove $(at "$x" "$6") click 1; done; done) &
    else
      # Steer up and down without a click, which would dive.
      (while :; do sleep 1; xdotool mousemove $(at "$5" $(($6 - 30)))
                   sleep 1; xdotool mousemove $(at "$5" $(($6 + 30))); done) &
    fi
    steer=$!
    sleep 3
    measure "$1" "$2" $((seconds * 1000 / $8))
    kill $steer 2>/dev/null || true
    wait $steer 2>/dev/null || true
    steer=""
    xdotool key space; sleep 1; xdotool key Escape; sleep 4
  done
  report "$1"
}

for run in $(seq "$runs"); do
  echo "run $run of $runs:"
  SDL_AUDIODRIVER=dummy "$game" "$@" >/dev/null 2>&1 &
  pid=$!
  sleep 3
  wid=$(xdotool search --sync --name '^Torvane$' | head -1)
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  winx=$X
  winy=$Y
  # Keys go to the window under the pointer: through the title's two pages
  # and the credits to the main menu (its 45 idle seconds are long enough).
  xdotool mousemove $(at 160 100)
  for _ in 1 2 3; do sleep 0.6; xdotool key space; sleep 2; done
  sleep 2
  xdotool mousemove $(at 150 110)
  measure menu "$run" $((seconds * 1000))
  report menu
  play Scud "$run" 105 161 200 60 sweep 1
  play Combat "$run" 105 87 160 60 fire 1
  # A tank under fire may be lost before the stretch is over: two battles.
  play Tank "$run" 213 87 60 100 fire 2
  # Flak brings a missile down in about fifteen seconds: three missiles.
  play Tomahawk "$run" 213 161 160 90 steer 3
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
done

# min / median / max of each stretch over the runs.
summary() {
  awk -v runs="$runs" -v seconds="$seconds" '
    function sorted(v, n,   i, j, t) { for (i = 2; i <= n; ++i) for (j = i; j > 1 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t } }
    function mmm(name, col, digits,   v, i, n, f) {
      n = 0; for (i = 1; i <= count[name]; ++i) v[++n] = val[name, i, col]
      sorted(v, n)
      f = "%." digits "f"
      return sprintf(f " / " f " / " f, v[1], v[int((n + 1) / 2)], v[n])
    }
    # The game over the anchor, run by run: the VM'"'"'s own speed drifts
    # from one run to the next, and the anchor with it.
    { if (!($1 in count)) order[++kinds] = $1
      n = ++count[$1]; for (c = 2; c <= 6; ++c) val[$1, n, c] = $c
      val[$1, n, 7] = $3 > 0 ? $2 / $3 : 0 }
    END {
      label["menu"] = "Main menu with music"
      label["Scud"] = "Scud in play"; label["Combat"] = "Combat in play"
      label["Tank"] = "Tank in play"; label["Tomahawk"] = "Tomahawk in play"
      printf "| Stretch (%d s, %d runs) | Game | Anchor (dosbox, busy-wait) | X server | Resident MB | Load | Game / anchor |\n", seconds, runs
      print "|---|---|---|---|---|---|---|"
      for (k = 1; k <= kinds; ++k) { s = order[k]
        printf "| %s | %s | %s | %s | %s | %s | %s |\n", label[s], mmm(s, 2, 2), mmm(s, 3, 2), mmm(s, 4, 2), mmm(s, 5, 2), mmm(s, 6, 2), mmm(s, 7, 3) }
    }' "$results"
}
echo
echo "min / median / max, % of one core:"
summary | tee "${BENCH_TABLE:-/dev/null}"
