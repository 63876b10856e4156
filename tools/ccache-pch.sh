#!/usr/bin/env bash
# The compiler launcher of the units that make or use a precompiled header: "ccache-pch.sh ccache
# clang++ ARGS...". CMake names the header and its precompiled form by their full paths after
# -Xclang, where ccache takes a path as a word like any other: each clone would hash its own
# folder, and no unit of a suite, a fuzzer or a benchmark built in one clone would come from the
# cache in another. Named from the build folder (the compile's working folder) they are the same
# in every clone; the compiler finds them there all the same.
#
# A precompiled header is no fault of the units that use it, nor does it hold the times of its
# inputs: ccache is told so, and takes them.
set -euo pipefail
args=()
while [ $# -gt 0 ]; do
    if [ "$1" = -Xclang ] && [ $# -ge 4 ] && [ "$3" = -Xclang ] &&
        { [ "$2" = -include ] || [ "$2" = -include-pch ]; }; then
        path=$4
        case $path in "$PWD"/*) path=${path#"$PWD"/} ;; esac
        args+=("$1" "$2" "$3" "$path")
        shift 4
        continue
    fi
    args+=("$1")
    shift
done
CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime exec "${args[@]}"
