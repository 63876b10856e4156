#!/usr/bin/env bash
# The idle cost of a screen: VKR2 (build/release) on the sample data set, left alone, its CPU
# time over ten seconds as a share of one core.
#   tools/idle-cost.sh              the connection screen, beside the present path's own cost at
#                                   the program's 30 frames a second (BenchDirectDraw's windowed
#                                   present, on the same video driver)
#   tools/idle-cost.sh world        the world screen of a new game with the sample's company,
#                                   running and then paused (the space bar); the input goes
#                                   through VKR2_INPUT_REPLAY, as a player's would
# Fails when a screen takes more than 5 % of a core.
# Without a display both run on SDL's dummy video driver.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
mode=${1:-connection}
case $mode in
connection | world) ;;
*) echo "usage: tools/idle-cost.sh [connection|world]" >&2; exit 2 ;;
esac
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
replay="$folder/sample/replay.txt"
: >"$replay"
(cd "$folder/sample" && exec env VKR2_LOCK_DIR="$folder" VKR2_INPUT_REPLAY="$replay" \
    "$root/build/release/src/Tarsen/VKR2" >"$folder/run.out" 2>"$folder/run.err") &
pid=$!
# Waits up to 120 s for a line of the log.
await() {
    for _ in $(seq 1200); do
        grep -qF "$1" "$folder/run.err" 2>/dev/null && return 0
        sleep 0.1
    done
    cat "$folder/run.err"
    echo "idle-cost: \"$1\" did not show" >&2
    exit 1
}
# A click of the left button at a point of the window, a few frames on; the log says when
# the program has taken it.
clicks=0
click() {
    clicks=$((clicks + 1))
    printf '+3 move %d %d\n+5 left down %d %d\n+7 left up %d %d\n+9 note click %d\n' "$1" "$2" "$1" "$2" "$1" "$2" \
        "$clicks" >>"$replay"
    await "Input replay: click $clicks"
    sleep 1
}
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
# The share of a core over ten seconds, one decimal.
measure() {
    local seconds=10 before after
    before=$(ticks)
    sleep "$seconds"
    after=$(ticks)
    awk -v a="$before" -v b="$after" -v hz="$(getconf CLK_TCK)" -v s="$seconds" 'BEGIN { printf "%.1f", (b - a) / hz / s * 100 }'
}
await "Connection screen: takes input"
if [ "$mode" = connection ]; then
    # Its first frames load what the screen shows; then it idles.
    sleep 3
    idle=$(measure)
    kill "$pid"
    wait "$pid" || true
    pid=
    present_ms=$(build/release/bench/BenchDirectDraw --benchmark_filter='^BM_PresentWindowed$' --benchmark_format=csv 2>/dev/null |
        awk -F, '/^"BM_PresentWindowed"/ { print $4 }')
    present=$(awk -v ms="$present_ms" 'BEGIN { printf "%.1f", ms * 30 / 1000 * 100 }')
    echo "idle connection screen: $idle % of a core; presenting 30 frames a second alone: $present % ($present_ms ms a frame)"
    awk -v idle="$idle" 'BEGIN { exit !(idle <= 5) }' || { echo "idle-cost: the idle screen takes more than 5 % of a core"; exit 1; }
    exit 0
fi
# New Game, the company's row, and the start of the game.
click 588 229
await "Party screen: pop-up 10"
click 244 219
click 189 479
await "Auto-Save - Saving the game\": written"
# The area's first frames load what it shows.
sleep 3
running=$(measure)
# A world the game paused itself (a dialogue, an automatic pause) was not measured running.
if grep -q "World screen: paused" "$folder/run.err"; then
    grep "World screen: paused" "$folder/run.err"
    echo "idle-cost: the game paused itself before the running world was measured" >&2
    exit 1
fi
printf '+3 key 32 down\n+5 key 32 up\n' >>"$replay"
await "World screen: paused"
sleep 1
paused=$(measure)
echo "world screen left alone: running $running % of a core, paused $paused %"
awk -v r="$running" -v p="$paused" 'BEGIN { exit !(r <= 5 && p <= 5) }' ||
    { echo "idle-cost: the world screen takes more than 5 % of a core"; exit 1; }
