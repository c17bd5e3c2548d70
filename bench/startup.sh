#!/usr/bin/env bash
# Start-up as users feel it: Zem8.exe and Wine's own notepad started in turn in one Wine session, RUNS
# times each, and how soon each showed its first window (Zem8's splash), its main window, and took
# input (zem8drive.exe --launch-times, tools/appdriver/LaunchTimes.h); the medians as ratios to notepad's.
# Usage: bench/startup.sh [RUNS [BUILD_DIR]]   (5 runs, build/x86_64)
set -uo pipefail
runs=${1:-5}
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build_dir=$(cd "${2:-$root/build/x86_64}" && pwd) || exit 1
source "$here/in_session.sh"
bench_in_session "$build_dir" "$here/startup.sh" "$runs" "$build_dir"
"$root/tools/dbcrypt/make-db.sh" "$build_dir" || exit 1
# The program reads its device database from the folder it starts in.
cd "$build_dir" || exit 1
program="Z:${build_dir//\//\\}\\app\\Zem8.exe"
"$WINELOADER" "$build_dir/tools/appdriver/zem8drive.exe" --launch-times "$runs" notepad.exe "$program"
