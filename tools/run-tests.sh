#!/usr/bin/env bash
# Builds the code once with clang under AddressSanitizer and UndefinedBehaviorSanitizer, with the
# fuzzers' coverage, and runs from that one build every test suite, every header changed of late
# compiled on its own and each fuzzer for a fixed count of runs from a fixed seed, with the sources
# changed of late compiled on their own beside the stages that follow the build; builds the
# engine's suites and the controls' tests once more with GCC at the release optimisation and runs
# them; then builds the threaded code under ThreadSanitizer and runs its suites. Ends with a table
# of the stages' wall and CPU seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
# The program runs start the program in the background of a shell that ends before it: such a
# process would be taken up by init, and its CPU seconds would be missing from the stage table.
# This shell takes them up itself (a child subreaper), so that the table counts every program.
if [ -z "${VKR2_TESTS_REAPER:-}" ]; then
    export VKR2_TESTS_REAPER=1
    exec python3 -c 'import ctypes, os, sys
if ctypes.CDLL(None).prctl(36, 1, 0, 0, 0) != 0:  # PR_SET_CHILD_SUBREAPER
    sys.exit("run-tests.sh: cannot take up the orphaned programs")
os.execvp("bash", ["bash"] + sys.argv[1:])' "$0" "$@"
fi
jobs=$(nproc)
# The processors this run may use, in order: the program runs are spread over them.
read -r -a processors <<<"$(python3 -c 'import os; print(*sorted(os.sched_getaffinity(0)))')"
# A program run waits on its frames far more than it computes: four share a processor, at most
# sixteen at once.
program_jobs=$((jobs * 4 < 16 ? jobs * 4 : 16))

# The compiler cache takes paths below the tree as relative ones, so that a fresh clone anywhere
# hits what an earlier build of the same sources with the same flags left.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true

# Wall and CPU seconds of every stage; the CPU seconds are those of the programs the stage ran
# and waited for, and do not depend on what else the machine runs.
stage_names=()
stage_walls=()
stage_cpus=()
times_file=$(mktemp)
# The program runs that went again for a cause outside the program, one line each.
outside_runs=$(mktemp)
trap 'rm -f "$times_file" "$outside_runs"' EXIT
# `times` runs in this shell, not in a command substitution, whose subshell has no children.
cpu_seconds() {
    awk 'NR == 2 { n = 0; for (i = 1; i <= 2; ++i) { split($i, p, /[ms]/); n += p[1] * 60 + p[2] } printf "%.1f", n }' "$times_file"
}
print_stages() {
    local wall=0 cpu=0 i
    printf '\n%-58s %8s %8s\n' "stage" "wall s" "CPU s"
    for i in "${!stage_names[@]}"; do
        printf '%-58s %8s %8s\n' "${stage_names[$i]}" "${stage_walls[$i]}" "${stage_cpus[$i]}"
        wall=$(awk -v a="$wall" -v b="${stage_walls[$i]}" 'BEGIN { printf "%.1f", a + b }')
        cpu=$(awk -v a="$cpu" -v b="${stage_cpus[$i]}" 'BEGIN { printf "%.1f", a + b }')
    done
    printf '%-58s %8s %8s\n' "total ($jobs cores)" "$wall" "$cpu"
    if [ -s "$outside_runs" ]; then
        echo "program runs that went again for a cause outside the program:"
        sed 's/^/  /' "$outside_runs"
    fi
}
stage() {
    local name=$1 wall_start cpu_start
    shift
    wall_start=$(date +%s.%N)
    times >"$times_file"
    cpu_start=$(cpu_seconds)
    echo "== $name"
    "$@"
    stage_names+=("$name")
    stage_walls+=("$(awk -v a="$wall_start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')")
    times >"$times_file"
    stage_cpus+=("$(awk -v a="$cpu_start" -v b="$(cpu_seconds)" 'BEGIN { printf "%.1f", b - a }')")
    if alone_check_failed; then
        stage "$alone_stage" wait_alone_check
    fi
}

# The sources changed of late compile on their own (tools/check-alone.py) beside the stages after
# the sanitizer build, at the idle priority (SCHED_IDLE, else nice 19): they take the processor
# time those stages leave unused (their program runs wait on frames far more than they compute)
# and give it up the moment a stage's program asks for it. What a compile answers does not depend
# on when it runs. A failure ends the run after the stage in which it shows; the last stage waits
# for the rest. The check's shell holds on until that wait, so that the check's CPU seconds count
# in the wait's row and in no other stage's.
alone_stage="sources changed of late on their own (beside the above)"
alone_dir=build/ci/check-alone
alone_pid=""
start_alone_check() {
    local idle="chrt --idle 0"
    $idle true 2>/dev/null || idle="nice -n 19"
    rm -rf "$alone_dir"
    mkdir -p "$alone_dir"
    # Its own process group, so that a run that stops ends its compiles too.
    setsid bash -c 'go=0; trap "go=1" USR1
        "$@" >"$0/log" 2>&1 && echo 0 >"$0/rc" || echo "$?" >"$0/rc"
        while [ "$go" = 0 ]; do sleep 5 & wait $!; done' "$alone_dir" \
        $idle python3 tools/check-alone.py build/ci -j "$jobs" &
    alone_pid=$!
}
alone_check_failed() {
    [ -n "$alone_pid" ] && [ -s "$alone_dir/rc" ] && [ "$(cat "$alone_dir/rc")" != 0 ]
}
wait_alone_check() {
    local pid=$alone_pid rc p
    alone_pid=""
    # Nothing else of the run is left to give way to: what the check still compiles goes at the
    # common priority (where the system lets this user raise it back).
    for p in $(ps -o pid= -g "$pid" 2>/dev/null); do
        chrt --other -p 0 "$p" >/dev/null 2>&1 || renice -n 0 -p "$p" >/dev/null 2>&1 || true
    done
    # Until the check has written its answer, then let its shell go and take up its CPU seconds.
    while [ ! -s "$alone_dir/rc" ] && kill -0 "$pid" 2>/dev/null; do
        sleep 1
    done
    kill -USR1 "$pid" 2>/dev/null || true
    wait "$pid" || true
    cat "$alone_dir/log"
    rc=$(cat "$alone_dir/rc" 2>/dev/null || echo 1)
    return "$rc"
}
# A failing stage still shows where the time went up to it, and so does a run that is stopped.
trap 'rc=$?; [ -z "$alone_pid" ] || kill -- -"$alone_pid" 2>/dev/null || true
      [ "$rc" -ne 0 ] && print_stages; rm -f "$times_file" "$outside_runs"; exit $rc' EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# Runs each suite of a build split into shards, one process each, not one per test, since
# starting a sanitized suite costs about a second. The program runs (VKR2.*, and the *_Program
# tests that run the application in the suite's own process) wait on the program's frames far
# more than they compute, and a shard holding two of them would hold up the stage: each runs in
# a process of its own (run_program_tests), once the shards are done. The runs that need a
# display or a sound configuration of their own go through CTest.
program_runs='VKR2.*:*_Program.*'
not_sharded="CLoadingScreenWindow.*:CUIManagerWindow.*:*SoundConfigured*:$program_runs"
# The program runs that start two copies of the program, a session's host and its client.
two_copy_runs=$(printf 'VKR2.%s\n' HostsAndJoinsASessionInTwoCopies AJoiningPlayerOfAnotherFrameRateIsRefused \
    TheHostKicksAJoinedPlayerFromThePermissions AClientWhoseHostDiesLandsOnTheConnectionScreen \
    TheHostsDoneLaunchesBothCopiesIntoTheStartArea TheHostEntersTheWorldAloneWhenTheClientDiesDuringTheLaunch \
    TwoLaunchedCopiesPauseRestAndWriteTheJournalTogether APlayerWhoJoinsAGameInProgressIsTakenIn)
# The program runs that take longest, most of it waiting on their frames: they start first, so
# that the others fill the processors beside them and none is left to run alone at the end.
long_runs=$(printf 'VKR2.%s\n' MakesANewGamesCharacterToTheEndAndStartsTheGame CreatesACharacterFromTheTitleScreen \
    PlayedTheReadmesTourWithTheCompany PlayedTheReadmesTourWithTheWardens)
# The program runs left out under ThreadSanitizer (shard_skip, below) go on running in the first build.
shard_skip=""
headless() {
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null "$@"
}
# Three times as many shards as cores: a third of the suites' time is spent waiting on sessions' links
# and timeouts, which another shard fills.
shards=$((jobs * 3))
run_shard() {
    GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$3 headless timeout 1200 "$1" --gtest_brief=1 \
        --gtest_filter="-$not_sharded" >"$2" 2>&1
}
# LeakSanitizer's own tracer sometimes faults at exit after every test passed; that is no
# finding, so the run goes again (a suite's shard up to three times). A leak it reports still
# fails.
tracer_faulted() {
    grep -q "LeakSanitizer has encountered a fatal error" "$1" && ! grep -q "^\[  FAILED  \]" "$1"
}
# A program run fails when the program or its test fails. It goes again only for a cause outside
# the program, named in its log: its virtual X server did not start ("Xvfb does not start"), a
# port it needed was taken ("Address already in use"), or LeakSanitizer's tracer faulted at exit
# after every test had passed. Each such second run is written to $outside_runs, which the stage
# table prints.
outside_cause() {
    if tracer_faulted "$1"; then
        echo "LeakSanitizer's tracer faulted at exit"
    elif grep -q "^\[  FAILED  \]" "$1" && grep -q "Xvfb does not start" "$1"; then
        echo "its X server did not start"
    elif grep -q "^\[  FAILED  \]" "$1" && grep -q "Address already in use" "$1"; then
        echo "a port it needed was taken"
    fi
}
# A run on the processors of its slot (xargs numbers the slots from 0): the program keeps to the
# first of them, a session's client to the second.
run_program_test() {
    local suite=$1 log=$2 name=$3 width=$4 count=${#processors[@]} cpus cause
    cpus=${processors[$((SLOT % count))]}
    [ "$width" -gt 1 ] && [ "$count" -gt 1 ] && cpus+=",${processors[$(((SLOT + 1) % count))]}"
    run_once() { headless taskset -c "$cpus" timeout 900 "$suite" --gtest_brief=1 --gtest_filter="$name" >"$log" 2>&1; }
    run_once && return 0
    cause=$(outside_cause "$log")
    [ -z "$cause" ] && return 1
    echo "$name: $cause; once more"
    echo "$name: ran again, $cause" >>"$outside_runs"
    run_once && return 0
    if tracer_faulted "$log"; then
        echo "$name: passed; its leak check did not run (the tracer faulted twice)"
        return 0
    fi
    return 1
}
run_program_tests() {
    local program=$1 prefix=$2 failed=0
    export -f headless tracer_faulted outside_cause run_program_test
    export processors_list="${processors[*]}" outside_runs
    local runs
    # The later runs play further into a game and take longest: they start first.
    runs=$("$program" --gtest_list_tests --gtest_filter="$program_runs${shard_skip:+-${shard_skip#:}}" |
        awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }' | tac)
    # The longest first, then the sessions of two copies, each a slot and two processors.
    export two_copy_runs
    { grep -xF -e "$long_runs" <<<"$runs" || true; grep -xF -e "$two_copy_runs" <<<"$runs" || true
      grep -vxF -e "$long_runs" -e "$two_copy_runs" <<<"$runs" || true; } |
        xargs -r -P "$program_jobs" --process-slot-var=SLOT -I{} bash -c \
            'read -r -a processors <<<"$processors_list"; width=1; grep -qxF -e "{}" <<<"$two_copy_runs" && width=2
             run_program_test "$0" "$1.{}.log" {} "$width"' "$program" "$prefix" || failed=1
    return "$failed"
}
# One shard of a suite, with the tracer's fault let go up to three runs: a shard that fails
# leaves its suite's name in the build's suites.failed.
run_shard_task() {
    local build=$1 suffix=$2 suite=$3 shard=$4 attempt=1
    local program="$build/tests/test_$suite$suffix" log="$build/test_$suite.$shard.log"
    run_shard "$program" "$log" "$shard" && return 0
    while [ "$attempt" -lt 3 ] && tracer_faulted "$log"; do
        echo "test_$suite$suffix shard $shard: LeakSanitizer's tracer faulted at exit; once more"
        attempt=$((attempt + 1))
        run_shard "$program" "$log" "$shard" && return 0
    done
    if tracer_faulted "$log"; then
        echo "test_$suite$suffix shard $shard: passed; its leak check did not run (the tracer faulted three times)"
        return 0
    fi
    echo "$suite" >>"$build/suites.failed"
}
run_suites() {
    local build=$1 suffix=$2 label=$3 suite shard failed passed ran
    shift 3
    rm -f "$build"/test_*.log "$build/suites.failed"
    # The shards of the three suites share one pool, as many at once as one suite has shards,
    # the game layer's (the longest) first: a suite's longest shard holds up no other suite's.
    export -f headless tracer_faulted run_shard run_shard_task
    export shards not_sharded
    for suite in Tarsen sarnic platform; do
        for ((shard = 0; shard < shards; ++shard)); do
            echo "$suite $shard"
        done
    done | xargs -r -P "$shards" -L 1 bash -c 'run_shard_task "$0" "$1" "$2" "$3"' "$build" "$suffix" || true
    for suite in platform sarnic Tarsen; do
        local program="$build/tests/test_$suite$suffix"
        failed=0
        grep -qx "$suite" "$build/suites.failed" 2>/dev/null && failed=1
        # The program runs come after the shards, not beside them: a program run waits on its own
        # frames, and a machine busy with the shards draws them too late for its waits.
        run_program_tests "$program" "$build/test_$suite.program" || failed=1
        if [ "$failed" -ne 0 ]; then
            grep -h -B30 -A40 -E '^\[  FAILED  \]|ERROR: |runtime error|WARNING: ThreadSanitizer' "$build"/test_$suite.*.log | head -n 150 ||
                tail -n 60 "$build"/test_$suite.*.log
            echo "test_$suite$suffix fails$label"
            exit 1
        fi
        passed=$(cat "$build"/test_$suite.*.log | awk '/^\[  PASSED  \] [0-9]+/ { n += $4 } END { print n + 0 }')
        total=$((total + passed))
        echo "test_$suite$suffix: $passed passed$label"
    done
    (cd "$build" && ctest --output-on-failure --timeout 300 -j "$jobs" "$@") | tee "$build/ctest.log"
    ran=$(grep -oE 'tests failed out of [0-9]+' "$build/ctest.log" | grep -oE '[0-9]+$' || echo 0)
    total=$((total + ran))
}

# Each fuzzer replays its seeds, then makes a fixed number of runs from a fixed seed, as many
# fuzzers at once as there are cores: one commit gives one answer on any machine. The runs a
# fuzzer makes are its line of tests/fuzz/runs.txt (the default line's otherwise). Nothing of the
# machine steers the search: the seeds go in in the order of their names (libFuzzer takes a
# folder's files in the order the file system lists them), each fuzzer runs in an environment of
# its own without address randomisation, and takes no hints from the values its code compares
# (addresses, this clone's paths) nor from the clock (no allocator purges, no corpus rereading).
# New inputs go to a scratch corpus that goes with the run, so nothing one run found steers the
# next; a finding becomes a seed of MakeFuzzSeeds.
run_fuzzer() {
    fuzzer=$1
    name=$(basename "$fuzzer")
    seeds="build/ci/tests/fuzz/seeds/$name"
    # Relative, so that its length is the same in every clone.
    scratch="build/ci/fuzz-scratch/$name"
    rm -rf "$scratch"
    mkdir -p "$scratch/corpus"
    find "$seeds" -type f 2>/dev/null | LC_ALL=C sort | paste -sd , >"$scratch/seeds"
    runs=$(awk -v n="$name" '$1 == n { r = $2 } $1 == "default" { d = $2 } END { print r ? r : d }' tests/fuzz/runs.txt)
    # libFuzzer counts the seeds' replay, and a first empty input, among its runs.
    runs=$((runs + 1 + $(find "$seeds" -type f 2>/dev/null | wc -l)))
    # A fuzzer whose inputs are larger than libFuzzer's default says so in its .options file.
    options=$(cat "tests/fuzz/$name.options" 2>/dev/null || true)
    # An input that runs a minute is a hang to report; so is a fuzzer that runs ten minutes, far
    # past its count. Neither limit stops a run that behaves: the count does.
    if timeout 600 env -i PATH=/usr/bin:/bin TMPDIR=/tmp LC_ALL=C \
        $norandom "$fuzzer" $options -seed=1 -runs="$runs" -seed_inputs=@"$scratch/seeds" -use_cmp=0 \
        -use_memmem=0 -purge_allocator_interval=-1 -reload=0 -report_slow_units=1000000 -timeout=60 \
        -print_final_stats=1 -artifact_prefix="build/ci/$name-" "$scratch/corpus" >"build/ci/$name.log" 2>&1; then
        echo "fuzzed $name: $(awk '/^#[0-9]+.*DONE/ { print $1, $3, $4, $5, $6, $7, $8 }' "build/ci/$name.log" | tail -1)"
    else
        rc=$?
        tail -50 "build/ci/$name.log"
        [ "$rc" -eq 124 ] && echo "fuzzer $name ran past 600 s: a hang" || echo "fuzzer $name failed"
        rm -rf "$scratch"
        return 1
    fi
    rm -rf "$scratch"
}
run_fuzzers() {
    # A container's system-call filter may refuse to turn address randomisation off.
    norandom="setarch $(uname -m) -R"
    if ! $norandom true 2>/dev/null; then
        norandom=""
        echo "address randomisation stays on here: the fuzzers' figures may differ from another machine's"
    fi
    export -f run_fuzzer
    export norandom
    find build/ci/tests/fuzz -maxdepth 1 -name 'Fuzz*' -type f -executable -print0 | sort -z |
        xargs -0 -n 1 -P "$jobs" bash -c 'run_fuzzer "$0"'
}

build_ci() {
    # The headers changed of late, or whose includes lost a header, each compiled on its own: a
    # header nothing touched compiles as it did when its own change was checked.
    mkdir -p build/ci
    python3 tools/check-alone.py --list-headers build/ci/headers-checked.txt
    cmake --preset ci -DVKR2_HEADER_CHECK_LIST="$PWD/build/ci/headers-checked.txt" >/dev/null
    cmake --build build/ci -j "$jobs"
}
# The suites once more, built by the default compiler (GCC) at the release optimisation and without
# sanitizers: a test that holds only by clang's order of evaluating a call's arguments (which the
# language leaves open), or only unoptimised, fails here. The program runs and the display and
# sound runs went in the sanitizer build; the suites' own code compiles at -O1 (the preset's).
build_release_suites() {
    cmake --preset release-suites >/dev/null
    cmake --build build/release-suites -j "$jobs" --target test_platform test_sarnic test_Tarsen
}
run_release_suites() {
    local build=build/release-suites suite passed
    rm -f "$build"/test_*.log "$build/suites.failed"
    export -f headless tracer_faulted run_shard run_shard_task
    export shards not_sharded
    for suite in Tarsen sarnic platform; do
        for ((shard = 0; shard < shards; ++shard)); do
            echo "$suite $shard"
        done
    done | xargs -r -P "$shards" -L 1 bash -c 'run_shard_task "$0" "$1" "$2" "$3"' "$build" "" || true
    for suite in platform sarnic Tarsen; do
        if grep -qx "$suite" "$build/suites.failed" 2>/dev/null; then
            grep -h -B30 -A40 -E '^\[  FAILED  \]' "$build"/test_$suite.*.log | head -n 150 || tail -n 60 "$build"/test_$suite.*.log
            echo "test_$suite fails in the release-optimised build"
            exit 1
        fi
        passed=$(cat "$build"/test_$suite.*.log | awk '/^\[  PASSED  \] [0-9]+/ { n += $4 } END { print n + 0 }')
        echo "test_$suite: $passed passed in the release-optimised build"
    done
}
build_tsan() {
    cmake --preset tsan -DVKR2_UNITY=ON -DVKR2_WERROR=ON >/dev/null
    cmake --build build/tsan -j "$jobs" --target threads
}
total=0

# The floors and the include rules, before anything is built (the headers changed of late compile
# in the build).
stage "include rules (tools/check-floors.py)" python3 tools/check-floors.py
# One compile for the suites, the fuzzers, the benchmarks (built so that they keep building; they
# run in the release preset) and the headers changed of late each on its own, with warnings as
# errors.
stage "sanitizer build (suites, fuzzers, benchmarks, headers)" build_ci
# A joined unit lends each source its neighbours' includes, and the suites' precompiled header the
# standard ones: the sources changed in the 3.25 hours before HEAD's commit (or whose includes lost
# a header) compile each on its own, as the debug preset builds them, beside the stages below.
start_alone_check
stage "sanitizer suites and CTest" run_suites build/ci "" "" -R 'UnderXvfb|SoundConfigured|^test_config$'
passed_sanitized=$total
stage "release-optimised build of the suites (GCC)" build_release_suites
stage "release-optimised suites" run_release_suites
# Longer fuzzing from random seeds is tools/fuzz.sh, not part of this run.
stage "fuzzers, a fixed count of runs each" run_fuzzers
# The threaded code once more under ThreadSanitizer.
stage "ThreadSanitizer build (the threaded code and its suites)" build_tsan
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp"
# A program run under ThreadSanitizer takes minutes. It runs where the program's threads meet in a way
# no other run shows: its whole life in both video modes, a window and its signals, sound, a walk
# (the path search), a save, a session of two copies (the network threads) and its launch. The runs below start
# no thread those do not, and run under AddressSanitizer above.
shard_skip=$(printf ':VKR2.%s' OpensTheTalkTablesOfItsDataFolder StopsOnABadKeyFile SecondCopyExitsAtOnce \
    EndsEveryStartThatCannotGoOnWithACodeAndAMessage StartsWhereAnotherUsersRunLeftItsLock \
    RunsOnTheSampleDataHeadless PlaysTheSampleIntroductionAtStart TheSampleDataRulesLoadWithTheGame \
    ReachesTheConnectionScreenAndFollowsReplayedInput QuitsFromTheTitleMenuAfterItsQuestion \
    CreatesACharacterFromTheTitleScreen OpensOnTheConnectionScreenAndStartsASinglePlayerGame \
    StartsANewGameFromAPreMadeParty KeysTypedIntoTheWindowLandInAnEditWithItsCaret \
    TheSampleMageSpraysThePartyInItsCone ReordersThePartyByItsPortraitsAndOpensTheInventoryFromTheSideBar \
    TheSampleInnkeeperTalksWhenClicked ShowsTheIntroductionsFirstFrameThenTheConnectionScreen \
    TravelsOverTheWorldMapFromTheTownsEastEdge MemorisesASpellAndExportsTheJournalOfTheSampleGame \
    TheSampleMerchantOpensItsShopAndSellsArrows RentingTheSampleInnsRoomHealsTheParty \
    TheRecordKeyShowsEachMembersRecord TheRecordScreenRaisesBrandToTheSecondLevelByClicks \
    LootsTheSampleChestAndMovesTheSwordOnTheInventoryScreen \
    TheAreaMapShowsTheExploredHalfAndMovesTheViewByADoubleClick DrinksTheBackpacksPotionFromItsInformationPopup \
    TheNorthRoadConjurerCastsItsBoltDownTheCorridor MakesANewGamesCharacterToTheEndAndStartsTheGame \
    TheOpenGLModesAutomaticSaveCarriesTheAreasPicture AClientWhoseHostDiesLandsOnTheConnectionScreen \
    TheHostEntersTheWorldAloneWhenTheClientDiesDuringTheLaunch TwoLaunchedCopiesPauseRestAndWriteTheJournalTogether)
stage "ThreadSanitizer suites and CTest" run_suites build/tsan _threads " under ThreadSanitizer" -R 'UnderXvfb|SoundConfigured'
unset TSAN_OPTIONS
stage "$alone_stage" wait_alone_check

print_stages
echo "$passed_sanitized passed, 0 failed"
