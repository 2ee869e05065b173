#!/usr/bin/env bash
# Builds the benchmark and measures the machine: headless speed, and the
# window's CPU use in a paced loop under a private Xvfb (still, then drawing
# every frame). Usage: tools/bench/run.sh [seconds]   (default 20)
# BENCH_DISPLAY=:N picks the display of the private Xvfb.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-20}"
tools/deps.sh xvfb
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTORVANE_TESTS=OFF >/dev/null
cmake --build build-bench --target torvane_bench -j2 >/dev/null
bench=build-bench/torvane_bench
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
. tools/scratch_home.sh; scratch_home "$scratch"

"$bench" --headless --seconds=$((seconds * 30)) --time-limit=$(((seconds * 30 + 60) * 1000))

display="${BENCH_DISPLAY:-:$((90 + RANDOM % 100))}"
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$scratch"' EXIT
sleep 1
# A display already taken would put our window on someone else's screen.
kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb could not start on $display" >&2; exit 1; }
echo "paced loop, nothing drawn:"
DISPLAY="$display" "$bench" --seconds="$seconds" --still --sound=none 2>/dev/null
echo "paced loop, a new picture every frame:"
DISPLAY="$display" "$bench" --seconds="$seconds" --sound=none 2>/dev/null
