#!/usr/bin/env bash
# Build-time figures for CI's case: a fresh clone in another folder runs `make test`.
# Usage: bench/bench_build.sh CORES [warm-only]
#   CORES       the cores the builds may use (taskset -c 0..CORES-1, and as many jobs)
#   warm-only   skip the cold run; the warm run then uses the machine's own compiler cache
# Cold: an empty compiler cache. Warm: the cache a first clone filled, used by a second clone in
# another folder. Prints the wall time of each run and the cache's hits and misses.
set -euo pipefail
cores=${1:?usage: bench_build.sh CORES [warm-only]}
mode=${2:-both}
root=$(cd "$(dirname "$0")/.." && pwd)
# Both clones build the same commit, whatever the checkout does meanwhile.
revision=$(git -C "$root" rev-parse HEAD)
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

timed_make_test() {
    local clone_dir=$1 label=$2 start end
    ccache -z >/dev/null
    start=$(date +%s)
    taskset -c "0-$last_core" make -C "$clone_dir" test JOBS="$cores" >"$work/$label.log" 2>&1 ||
        { echo "$label: make test failed, see the log:"; tail -20 "$work/$label.log"; exit 1; }
    end=$(date +%s)
    local stats
    stats=$(ccache --print-stats | awk -F'\t' '$1=="direct_cache_hit"||$1=="preprocessed_cache_hit"{h+=$2} $1=="cache_miss"{m=$2} END{print h+0, m+0}')
    printf '%-5s %d cores: %4d s  (compiler cache: %s hits, %s misses)\n' "$label" "$cores" $((end - start)) \
        ${stats% *} ${stats#* }
}

if [ "$mode" != warm-only ]; then
    export CCACHE_DIR="$work/ccache"
    clone first
    timed_make_test "$work/first" cold
fi
clone second
timed_make_test "$work/second" warm
