#!/usr/bin/env bash
# Builds the fuzz targets with clang (build-fuzz/), writes their seed
# corpora from the data set that build makes, and runs each target for
# SECONDS (default 6), as many at once as there are cores. The corpora grow
# in build-fuzz/corpus/ from run to run; an input that breaks a target is
# kept as build-fuzz/crash-*.
#   tools/fuzz/run.sh            # as ./run-tests runs it: about a minute
#   tools/fuzz/run.sh 3600       # an hour for each target
#   tools/fuzz/run.sh 600 scores_fuzz cmf_fuzz   # only these
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-6}
shift || true
# TORVANE_WERROR=ON (as ./run-tests sets it) makes warnings errors here too.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTORVANE_FUZZ=ON -DTORVANE_TESTS=OFF -DTORVANE_WERROR="${TORVANE_WERROR:-OFF}" >/dev/null
fuzzers=()
for t in tools/fuzz/*_fuzz.cpp; do fuzzers+=("$(basename "$t" .cpp)"); done
# The fuzz targets and their seeds alone: the game and tools are the other
# builds' work.
cmake --build build-fuzz -j"$(nproc)" --target "${fuzzers[@]}" torvane_fuzz_seeds >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=("${fuzzers[@]}")
fi
rm -rf build-fuzz/seeds
build-fuzz/torvane_fuzz_seeds build-fuzz/game . build-fuzz/seeds
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# One target, its log in build-fuzz/TARGET.log and whether it passed in
# build-fuzz/TARGET.status.
fuzz() {
  local t=$1
  mkdir -p "build-fuzz/corpus/$t"
  # The targets work in a scratch directory of their own: absolute paths.
  if (cd build-fuzz && "$PWD/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$PWD/crash-$t-" \
        "$PWD/corpus/$t" "$PWD/seeds/$t" >"$t.log" 2>&1); then
    echo ok >"build-fuzz/$t.status"
  else
    echo failed >"build-fuzz/$t.status"
  fi
}
# A target a core at once: each still has a core of its own for its time.
running=0
for t in "${targets[@]}"; do
  if [ "$running" -ge "$(nproc)" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  fuzz "$t" &
  running=$((running + 1))
done
wait
failed=()
for t in "${targets[@]}"; do
  echo -n "fuzzing $t for ${seconds}s: "
  if [ "$(cat "build-fuzz/$t.status" 2>/dev/null)" != ok ]; then
    failed+=("$t")
    echo
    tail -40 "build-fuzz/$t.log"
  fi
  grep -E "stat::number_of_executed_units|stat::new_units_added" "build-fuzz/$t.log" \
    | awk '{printf "%s %s  ", $1, $2}' || true
  echo
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz targets that found something: ${failed[*]}"
  exit 1
fi
