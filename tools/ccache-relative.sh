#!/usr/bin/env bash
# ccache for the units that build or use a precompiled header. ccache gives the paths below
# CCACHE_BASEDIR relative to the build folder, but not those after -Xclang, where CMake names the
# header a precompiled header is made from: here every argument naming a path below the base
# folder is made relative first, so that a clone at another path hits the same entries, and the
# precompiled header holds no path of its own clone.
set -euo pipefail
args=()
for arg in "$@"; do
    if [ -n "${CCACHE_BASEDIR:-}" ] && [[ "$arg" == "$CCACHE_BASEDIR"/* ]]; then
        arg=$(realpath -m --relative-to=. "$arg")
    fi
    args+=("$arg")
done
exec "${CCACHE_LAUNCHER:-ccache}" "${args[@]}"
