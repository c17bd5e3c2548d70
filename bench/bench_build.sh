#!/usr/bin/env bash
# Build-time figures for CI's case: a fresh clone in another folder runs `make test`.
# Usage: bench/bench_build.sh CORES [MODE] [REVISION]
#   CORES       the cores the builds may use (taskset -c 0..CORES-1, and as many jobs)
#   MODE        both (default): cold, then warm; warm-only: skip the cold run, the warm run then uses
#               the machine's own compiler cache; cold-only: skip the warm run
#   REVISION    the commit to build (default: the checkout's HEAD), to measure before and after a change
# Cold: an empty compiler cache. Warm: the cache a first clone filled, used by a second clone in
# another folder. For each run prints the build's wall time and processor time (user + system, summed
# over every process of the build: the stable figure on a shared machine), the compilations with the
# cache's hits and misses, and the wall time of the whole `make test`.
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

timed_make_test() {
    local clone_dir=$1 label=$2 start built end
    ccache -z >/dev/null
    start=$(date +%s)
    # The build alone, for its processor time: /usr/bin/time sums every process make waited for.
    /usr/bin/time -f '%U %S' -o "$work/$label.cpu" taskset -c "0-$last_core" make -C "$clone_dir" build \
        JOBS="$cores" >"$work/$label.log" 2>&1 ||
        { echo "$label: make build failed, see the log:"; tail -20 "$work/$label.log"; exit 1; }
    built=$(date +%s)
    local counts
    counts=$(cache_counts)
    taskset -c "0-$last_core" make -C "$clone_dir" test JOBS="$cores" >>"$work/$label.log" 2>&1 ||
        { echo "$label: make test failed, see the log:"; tail -20 "$work/$label.log"; exit 1; }
    end=$(date +%s)
    local cpu
    cpu=$(awk 'NR==1{printf "%d", $1 + $2}' "$work/$label.cpu")
    printf '%-5s %d cores: build %4d s wall, %6d s processor; %4d compilations (%s hits, %s misses); make test %4d s wall\n' \
        "$label" "$cores" $((built - start)) "$cpu" $((${counts% *} + ${counts#* })) "${counts% *}" "${counts#* }" \
        $((end - start))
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
