#!/usr/bin/env bash
# Build-time figures for CI's case: a fresh clone in another folder runs `make test`.
# Usage: bench/bench_build.sh CORES [MODE] [REVISION]
#   CORES       the cores the builds may use (taskset -c 0..CORES-1, and as many jobs)
#   MODE        both (default): cold, then warm; warm-only: skip the cold run, the warm run then uses
#               the machine's own compiler cache; cold-only: skip the warm run
#   REVISION    the commit to build (default: the checkout's HEAD), to measure before and after a change
# Cold: an empty compiler cache. Warm: the cache a first clone filled, used by a second clone in
# another folder. For each run prints the builds' wall time, the compilations with the cache's hits and
# misses, the tests' time with their Wine session, and the whole `make test`'s wall time and processor
# time (user + system, summed over its processes: the stable figure on a shared machine).
set -euo pipefail
cores=${1:?usage: bench_build.sh CORES [both|warm-only|cold-only] [REVISION]}
mode=${2:-both}
root=$(cd "$(dirname "$0")/.." && pwd)
# Both clones build the same commit, whatever the checkout does meanwhile.
revision=$(git -C "$root" rev-parse "${3:-HEAD}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
last_core=$((cores - 1))

clone() {
    git clone -q "$root" "$work/$1"
    git -C "$work/$1" checkout -q "$revision"
    # TinyXML's sources as the checkout has them, so the figure is not a download's.
    if [ -d "$root/build/_deps/tinyxml" ]; then
        mkdir -p "$work/$1/build/_deps"
        cp -r "$root/build/_deps/tinyxml" "$work/$1/build/_deps/"
    fi
}

cache_counts() {
    ccache --print-stats | awk -F'\t' '$1=="direct_cache_hit"||$1=="preprocessed_cache_hit"{h+=$2}
        $1=="cache_miss"{m=$2} END{print h+0, m+0}'
}

# Each output line of COMMAND with the second it came at.
stamped() {
    "$@" 2>&1 | while IFS= read -r line; do printf '%s %s\n' "$EPOCHSECONDS" "$line"; done
    return "${PIPESTATUS[0]}"
}

timed_make_test() {
    local clone_dir=$1 label=$2 start built end
    ccache -z >/dev/null
    start=$EPOCHSECONDS
    # The whole `make test` in one, as CI runs it (its Wine prefixes are made beside the build); the
    # builds end with the last step of the 32-bit build's progress. The processor time is summed over
    # every process make waited for, the tests' included.
    stamped /usr/bin/time -f 'cpu %U %S' -o "$work/$label.cpu" taskset -c "0-$last_core" \
        make -C "$clone_dir" test JOBS="$cores" >"$work/$label.log" ||
        { echo "$label: make test failed, see the log:"; tail -20 "$work/$label.log"; exit 1; }
    end=$EPOCHSECONDS
    built=$(awk 'match($2, /^\[[0-9]+\/[0-9]+\]$/) { split(substr($2, 2, RLENGTH - 2), n, "/");
        if (n[1] == n[2]) last = $1 } END { print last }' "$work/$label.log")
    local counts cpu
    counts=$(cache_counts)
    cpu=$(awk '$1=="cpu"{printf "%d", $2 + $3}' "$work/$label.cpu")
    printf '%-5s %d cores: builds %4d s wall; %4d compilations (%s hits, %s misses); tests with their session %4d s; make test %4d s wall, %6d s processor\n' \
        "$label" "$cores" $((built - start)) $((${counts% *} + ${counts#* })) "${counts% *}" "${counts#* }" \
        $((end - built)) $((end - start)) "$cpu"
}

if [ "$mode" != warm-only ]; then
    export CCACHE_DIR="$work/ccache"
    clone first
    timed_make_test "$work/first" cold
fi
if [ "$mode" != cold-only ]; then
    clone second
    timed_make_test "$work/second" warm
fi
