#!/usr/bin/env bash
# Builds the programs (VKR2 and the settings editor config), makes the sample data set in
# ./sample and starts VKR2 in it.
# Without a display the run is headless and closes itself after a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
# One copy of VKR2 runs on a machine at a time (a lock file, which VKR2_LOCK_DIR can move):
# say so before a build that would end in a copy that stops at once.
lock="${VKR2_LOCK_DIR:-${TMPDIR:-/tmp}}/Global_Velkara2.lock"
held=0
[ -e "$lock" ] && { flock -n -E 75 "$lock" true 2>/dev/null || held=$?; }
if [ "$held" -eq 75 ]; then
    echo "run-sample.sh: another copy of VKR2 is running on this machine (it holds $lock)." >&2
    echo "Close it first. A second copy runs from a copy of the sample folder, started there with" >&2
    echo "VKR2_LOCK_DIR set to a folder of its own (README.md, \"Two copies on one machine\")." >&2
    exit 1
fi
cmake --preset release >/dev/null
cmake --build build/release -j "$(nproc)" --target VKR2 config MakeSampleData
build/release/tools/MakeSampleData tools/sample sample
cd sample
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
    export VKR2_EXIT_AFTER_FRAMES=${VKR2_EXIT_AFTER_FRAMES:-90}
fi
# A copy that finds the lock taken after all shows why and ends with exit code 1.
exec ../build/release/src/Tarsen/VKR2 "$@"
