#!/usr/bin/env bash
# tools/fuzz.sh SECONDS [TARGET...]: fuzzes each named fuzzer (every Fuzz* of tests/fuzz when
# none is named) for SECONDS from a random seed, as many at once as there are cores. Each keeps
# its corpus in build/fuzz-corpus/<fuzzer> from run to run (its seeds join it at the start), and
# an input that fails it goes to build/fuzz-findings/<fuzzer>/. Builds the fuzzers in build/ci
# (the ci preset) first; VKR2_JOBS bounds the compile's jobs and the fuzzers run at once. Prints
# each fuzzer's seed, runs, coverage and findings, and fails when one found something: a finding
# is kept as a seed of tests/fuzz/MakeFuzzSeeds.cpp, never committed as it is. CI's own fuzz
# stage is deterministic (tools/run-tests.sh); this is the search for what it has not met.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ] || ! [[ $1 =~ ^[0-9]+$ ]] || [ "$1" -lt 1 ]; then
    echo "usage: tools/fuzz.sh SECONDS [TARGET...]" >&2
    exit 2
fi
seconds=$1
shift
if [ $# -gt 0 ]; then
    targets=("$@")
else
    mapfile -t targets < <(find tests/fuzz -maxdepth 1 -name 'Fuzz*.cpp' -printf '%f\n' | sed 's/\.cpp$//' | sort)
fi
for target in "${targets[@]}"; do
    if [ ! -f "tests/fuzz/$target.cpp" ]; then
        echo "fuzz.sh: no fuzzer $target (tests/fuzz/$target.cpp)" >&2
        exit 2
    fi
done

export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
[ -f build/ci/CMakeCache.txt ] || cmake --preset ci >/dev/null
cmake --build build/ci -j "${VKR2_JOBS:-$(nproc)}" --target fuzz_seeds "${targets[@]}"

fuzz_one() {
    name=$1
    corpus="build/fuzz-corpus/$name"
    findings="build/fuzz-findings/$name"
    seeds="build/ci/tests/fuzz/seeds/$name"
    mkdir -p "$corpus" "$findings" "$seeds"
    options=$(cat "tests/fuzz/$name.options" 2>/dev/null || true)
    log="build/fuzz-findings/$name.log"
    # libFuzzer picks a random seed itself and prints it ("Seed:"), so a run can be repeated.
    timeout $((seconds * 2 + 300)) "build/ci/tests/fuzz/$name" $options -max_total_time="$seconds" -timeout=60 \
        -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$seeds" >"$log" 2>&1 || true
    found=$(find "$findings" -type f -newer "$stamp" | wc -l)
    printf '%-36s seed %-11s %s, %s finding(s)%s\n' "$name" "$(awk '/INFO: Seed:/ { print $3; exit }' "$log")" \
        "$(awk '/stat::number_of_executed_units/ { r = $2 } /^#[0-9]+/ && /cov:/ { for (i = 1; i <= NF; ++i) if ($i == "cov:") c = $(i + 1) } END { printf "%s runs, %s edges", r ? r : "?", c ? c : "?" }' "$log")" \
        "$found" "$( [ "$found" -gt 0 ] && echo " in $findings (log $log)" )"
}
# What this run found, not what an earlier one left.
stamp=$(mktemp)
trap 'rm -f "$stamp"' EXIT
export -f fuzz_one
export seconds stamp
printf '%s\n' "${targets[@]}" | xargs -n 1 -P "${VKR2_JOBS:-$(nproc)}" bash -c 'fuzz_one "$0"'
total=$(find build/fuzz-findings -mindepth 2 -type f -newer "$stamp" | wc -l)
if [ "$total" -gt 0 ]; then
    echo "$total finding(s) under build/fuzz-findings: make each a seed of tests/fuzz/MakeFuzzSeeds.cpp once mended"
    exit 1
fi
echo "no findings"
