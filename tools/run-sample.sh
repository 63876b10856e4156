#!/usr/bin/env bash
# Builds the programs (VKR2 and the settings editor config), makes the sample data set in
# ./sample and starts VKR2 in it.
# Without a display the run is headless and closes itself after a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build build/release -j "$(nproc)" --target VKR2 config MakeSampleData
build/release/tools/MakeSampleData tools/sample sample
cd sample
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
    export VKR2_EXIT_AFTER_FRAMES=${VKR2_EXIT_AFTER_FRAMES:-90}
fi
exec ../build/release/src/Tarsen/VKR2 "$@"
