#!/usr/bin/env bash
# Builds the sanitizer configuration and runs every test suite, then builds the fuzz
# targets with clang and runs each for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
# The floors and the include rules, and every header compiled on its own, before anything is built.
python3 tools/check-floors.py --headers -j "$jobs"
# Runs each suite of a build whole, split into as many shards as there are cores: one process per
# shard, not per test, since starting a sanitized suite costs about a second. The runs that need a
# display or a sound configuration of their own go through CTest.
run_suites() {
    build=$1
    label=$2
    shift 2
    for suite in platform sarnic Tarsen; do
        for ((shard = 0; shard < jobs; ++shard)); do
            SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null GTEST_TOTAL_SHARDS=$jobs GTEST_SHARD_INDEX=$shard \
                timeout 1200 "$build/tests/test_$suite" --gtest_brief=1 \
                --gtest_filter='-CLoadingScreenWindow.*:CUIManagerWindow.*:*SoundConfigured*' \
                >"$build/test_$suite.$shard.log" 2>&1 &
        done
        failed=0
        for job in $(jobs -p); do wait "$job" || failed=1; done
        if [ "$failed" -ne 0 ]; then
            grep -h -B2 -A40 -E '^\[  FAILED  \]|ERROR: |runtime error|WARNING: ThreadSanitizer' "$build"/test_$suite.*.log | head -n 150 ||
                tail -n 60 "$build"/test_$suite.*.log
            echo "test_$suite fails$label"
            exit 1
        fi
        passed=$(cat "$build"/test_$suite.*.log | awk '/^\[  PASSED  \] [0-9]+/ { n += $4 } END { print n + 0 }')
        total=$((total + passed))
        echo "test_$suite: $passed passed$label"
    done
    (cd "$build" && ctest --output-on-failure --timeout 300 -j "$jobs" "$@") | tee "$build/ctest.log"
    ran=$(grep -oE 'tests failed out of [0-9]+' "$build/ctest.log" | grep -oE '[0-9]+$' || echo 0)
    total=$((total + ran))
}
total=0

# Clean builds join the sources in batches (VKR2_UNITY), which takes well under half the compile time.
cmake --preset debug -DVKR2_UNITY=ON >/dev/null
cmake --build build/debug -j "$jobs"
run_suites build/debug "" -R 'UnderXvfb|SoundConfigured|^test_config$'
passed_debug=$total

# Every suite once more under ThreadSanitizer.
cmake --preset tsan -DVKR2_UNITY=ON >/dev/null
cmake --build build/tsan -j "$jobs" --target test_platform test_sarnic test_Tarsen
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp"
run_suites build/tsan " under ThreadSanitizer" -R 'UnderXvfb|SoundConfigured'
unset TSAN_OPTIONS

if [ -f tests/fuzz/CMakeLists.txt ]; then
    cmake --preset fuzz -DVKR2_UNITY=ON >/dev/null
    cmake --build build/fuzz -j "$jobs"
    seconds=${VKR2_FUZZ_SECONDS:-10}
    # Each fuzzer runs for a bounded time, as many at once as there are cores.
    run_fuzzer() {
        fuzzer=$1
        name=$(basename "$fuzzer")
        corpus="build/fuzz/corpus/$name"
        mkdir -p "$corpus"
        seeds="build/fuzz/tests/fuzz/seeds/$name"
        [ -d "$seeds" ] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null
        # A fuzzer whose inputs are larger than libFuzzer's default says so in its .options file.
        options=$(cat "tests/fuzz/$name.options" 2>/dev/null || true)
        if "$fuzzer" $options -max_total_time="$seconds" -print_final_stats=0 "$corpus" >"build/fuzz/$name.log" 2>&1; then
            echo "fuzzed $name for ${seconds}s"
        else
            tail -50 "build/fuzz/$name.log"
            echo "fuzzer $name failed"
            return 1
        fi
    }
    export -f run_fuzzer
    export seconds
    find build/fuzz/tests/fuzz -maxdepth 1 -name 'Fuzz*' -type f -executable -print0 |
        xargs -0 -n 1 -P "$jobs" bash -c 'run_fuzzer "$0"'
fi
echo "$passed_debug passed, 0 failed"
