#!/usr/bin/env bash
# The idle cost of the first screen: VKR2 (build/release) on the sample data set, left on the
# connection screen, its CPU time over ten seconds as a share of one core; beside it the present
# path's own cost at the program's 30 frames a second (BenchDirectDraw's windowed present, on the
# same video driver). Fails when the idle screen takes more than 5 % of a core.
# Without a display both run on SDL's dummy video driver.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
cmake --preset release >/dev/null
cmake --build build/release -j "$(nproc)" --target VKR2 MakeSampleData BenchDirectDraw >/dev/null
folder=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    rm -rf "$folder"
}
trap cleanup EXIT
build/release/tools/MakeSampleData tools/sample "$folder/sample" >/dev/null
# No start-up movie: the screen is the connection screen from the first frames on.
rm -f "$folder/sample/override/INTRO.mve"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    export SDL_VIDEODRIVER=dummy
fi
export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
(cd "$folder/sample" && exec env VKR2_LOCK_DIR="$folder" "$root/build/release/src/Tarsen/VKR2" >"$folder/run.out" 2>"$folder/run.err") &
pid=$!
for _ in $(seq 100); do
    grep -q "Connection screen" "$folder/run.err" 2>/dev/null && break
    sleep 0.1
done
grep -q "Connection screen" "$folder/run.err" || { cat "$folder/run.err"; echo "idle-cost: the connection screen did not show"; exit 1; }
# Its first frames load what the screen shows; then it idles.
sleep 3
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
seconds=10
before=$(ticks)
sleep "$seconds"
after=$(ticks)
idle=$(awk -v a="$before" -v b="$after" -v hz="$(getconf CLK_TCK)" -v s="$seconds" 'BEGIN { printf "%.1f", (b - a) / hz / s * 100 }')
kill "$pid"
wait "$pid" || true
pid=
present_ms=$(build/release/bench/BenchDirectDraw --benchmark_filter='^BM_PresentWindowed$' --benchmark_format=csv 2>/dev/null |
    awk -F, '/^"BM_PresentWindowed"/ { print $4 }')
present=$(awk -v ms="$present_ms" 'BEGIN { printf "%.1f", ms * 30 / 1000 * 100 }')
echo "idle connection screen: $idle % of a core; presenting 30 frames a second alone: $present % ($present_ms ms a frame)"
awk -v idle="$idle" 'BEGIN { exit !(idle <= 5) }' || { echo "idle-cost: the idle screen takes more than 5 % of a core"; exit 1; }
