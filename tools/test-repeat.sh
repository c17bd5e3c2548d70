#!/usr/bin/env bash
# Runs the whole suite (make test) N times in a fresh clone of the committed tree and reports each
# run's failures, so that a test that passes only by luck shows.
#   --shuffle   every test program runs its tests in a shuffled order, another seed each run
#               (GoogleTest's GTEST_SHUFFLE and GTEST_RANDOM_SEED, which reach the programs under Wine)
#   --busy      every core is kept busy by stress-ng for the whole of each run (installed if missing)
# JOBS and the other make variables pass through. The clone and the logs go to a new folder under
# ZEM8_REPEAT_DIR (default /tmp); the clone is removed at the end unless a run was red (its build tree
# and Wine prefixes then show what went wrong), the logs are kept. The clone is built
# once, at the machine's full parallelism, before the runs (so that JOBS=2 times the tests, not an hour of
# building). ZEM8_REPEAT_CLONE names a clone to use and keep instead, so that several series (another
# JOBS, --shuffle) run on one commit and one build; it is made when missing.
# Usage: tools/test-repeat.sh N [--shuffle] [--busy]   exit code 0 when every run was green
set -uo pipefail
runs=${1:?usage: test-repeat.sh N [--shuffle] [--busy]}
shift
shuffle=0 busy=0
for option in "$@"; do
    case $option in
    --shuffle) shuffle=1 ;;
    --busy) busy=1 ;;
    *) echo "test-repeat.sh: unknown option $option" >&2; exit 2 ;;
    esac
done
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${ZEM8_REPEAT_DIR:-/tmp}/zem8-repeat.XXXXXX") || exit 1
clone=${ZEM8_REPEAT_CLONE:-$work/clone}
if [ ! -d "$clone/.git" ]; then
    git clone --quiet --no-hardlinks "$root" "$clone" || exit 1
    git -C "$clone" checkout --quiet "$(git -C "$root" rev-parse HEAD)" || exit 1
fi
echo "test-repeat: $runs runs of $(git -C "$clone" rev-parse --short HEAD) in $clone, logs in $work"

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
load_pid=""
stop_load() {
    [ -n "$load_pid" ] && kill "$load_pid" 2>/dev/null && wait "$load_pid" 2>/dev/null
    load_pid=""
}
keep_clone=${ZEM8_REPEAT_CLONE:+1}
end() {
    stop_load
    [ -z "$keep_clone" ] && rm -rf "$clone"
}
trap end EXIT
if [ $busy -eq 1 ] && ! command -v stress-ng >/dev/null; then
    as_root apt-get install -y -qq stress-ng >/dev/null || exit 1
fi

start=$(date +%s)
if ! make -C "$clone" --no-print-directory build JOBS="$(nproc)" >"$work/build.log" 2>&1; then
    echo "test-repeat: the build failed; see $work/build.log"
    exit 1
fi
echo "test-repeat: built in $(($(date +%s) - start)) s"
green=0
for ((run = 1; run <= runs; run++)); do
    log=$work/run-$run.log
    seed=$(((RANDOM << 15 | RANDOM) % 99999 + 1))
    if [ $busy -eq 1 ]; then
        stress-ng --cpu 0 --quiet &
        load_pid=$!
    fi
    start=$(date +%s)
    if [ $shuffle -eq 1 ]; then
        GTEST_SHUFFLE=1 GTEST_RANDOM_SEED=$seed make -C "$clone" --no-print-directory test >"$log" 2>&1
    else
        make -C "$clone" --no-print-directory test >"$log" 2>&1
    fi
    status=$?
    stop_load
    seconds=$(($(date +%s) - start))
    summary=$(grep -E '^[0-9]+% tests passed' "$log" | tail -1)
    what="run $run ($seconds s"
    [ $busy -eq 1 ] && what+=", cores busy"
    [ $shuffle -eq 1 ] && what+=", seed $seed"
    what+=")"
    if [ $status -eq 0 ]; then
        green=$((green + 1))
        echo "$what: green: $summary"
    else
        echo "$what: red: ${summary:-make test ended with $status before the summary of the tests}"
        # CTest's list of the failed entries, and the failures the programs reported.
        sed -n '/The following tests FAILED:/,$p' "$log" | grep -E '^\s+[0-9]+ - ' || tail -5 "$log"
        grep -E '^\[  FAILED  \] [A-Za-z_0-9/]+\.[A-Za-z_0-9/]+|^Unhandled exception' "$log" |
            sed -E 's/ \([0-9]+ ms\)\r?$//' | sort -u
    fi
done
echo "test-repeat: $green of $runs runs green"
if [ $green -ne "$runs" ] && [ -z "$keep_clone" ]; then
    keep_clone=1
    echo "test-repeat: the clone is kept: $clone"
fi
[ $green -eq "$runs" ]
