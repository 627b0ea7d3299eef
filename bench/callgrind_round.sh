#!/usr/bin/env bash
# Instruction count of a scripted Classic session under callgrind: the home screen, its Classic
# tile, then 100 taps on the lowest black tile (four 25-tile rounds, played again from each result
# screen). The run is deterministic (fixed 1/60 s frames and a fixed clock from --clock, seed 1,
# the same fresh writable folder each time, llvmpipe on one thread, a Mesa shader cache of its
# own that a plain run of the same session fills first), so two builds compare
# exactly: it prints the total Ir of the process and the Ir spent inside the director's frames
# (engine::Director::stepFrame, drawing on llvmpipe included). About 5 minutes.
#
#   bench/callgrind_round.sh [BUILD_DIR]        (default build/default; the output file is kept
#                                                 in BUILD_DIR/callgrind.round.out)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
game="$build/marivel"
if [ ! -x "$game" ]; then
  echo "callgrind_round: $game is missing; build it first (cmake --build $build --target marivel)" >&2
  exit 1
fi
command -v valgrind >/dev/null || { echo "callgrind_round: valgrind is missing (scripts/packages/bench.txt)" >&2; exit 1; }

out="$build/callgrind.round.out"
# Always the same path: file names reach hashed containers, so a random one would change the count.
case "$build" in /*) writable="$build/callgrind.writable" ;; *) writable="$(pwd)/$build/callgrind.writable" ;; esac
# Mesa's shader cache in a folder of the script's own, filled by one plain run of the same session
# first: with the user's cache (warm or cold, shared with every other GL program) llvmpipe's
# compiles would come and go between runs and machines.
shaders="$writable.shadercache"
rm -rf "$writable" "$shaders"
mkdir -p "$writable" "$shaders"
trap 'rm -rf "$writable" "$shaders"' EXIT
# Offline: the in-process services' answers would come in at frames that vary from run to run.
session=(--headless --offline --frames 2000 --size 405x720 --seed 1 --clock 1798675200000 --writable "$writable"
         --tap 101,90@270 --autoplay 100 --rounds 4)

# One llvmpipe thread: its rasterizer threads would otherwise interleave differently per run.
export LP_NUM_THREADS=0 MESA_SHADER_CACHE_DIR="$shaders"
"$game" "${session[@]}" >"$build/callgrind.warm.log" 2>&1 \
  || { echo "callgrind_round: the warming run failed; see $build/callgrind.warm.log" >&2; exit 1; }
rm -rf "$writable"
mkdir -p "$writable"
valgrind --tool=callgrind --callgrind-out-file="$out" "$game" "${session[@]}" >"$build/callgrind.round.log" 2>&1 \
  || { echo "callgrind_round: the run failed; see $build/callgrind.round.log" >&2; exit 1; }

grep -q "autoplay taps 100;" "$build/callgrind.round.log" \
  || { echo "callgrind_round: the run did not make 100 taps; see $build/callgrind.round.log" >&2; exit 1; }
total=$(sed -n 's/^summary: *//p' "$out")
# awk reads to the end: leaving early would break callgrind_annotate's pipe.
frames=$(callgrind_annotate --inclusive=yes "$out" 2>/dev/null \
  | awk '/engine::Director::stepFrame\(float\)/ && !done { gsub(",", "", $1); print $1; done = 1 }')
echo "callgrind_round: total Ir ${total}"
echo "callgrind_round: Ir in engine::Director::stepFrame ${frames:-unknown}"
