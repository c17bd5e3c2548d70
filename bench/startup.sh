#!/usr/bin/env bash
# Start-up as users feel it: Zem8.exe and Wine's own notepad started in turn in one Wine session, RUNS
# times each, and how soon each showed its first window (Zem8's splash), its main window, and took
# input (zem8drive.exe --launch-times, tools/appdriver/LaunchTimes.h); the medians as ratios to notepad's.
# Earlier builds of the program given after the build folder (a Zem8.exe copied aside before a change)
# are started in the same turns, before this one, so that before and after compare side by side.
# Usage: bench/startup.sh [RUNS [BUILD_DIR [EARLIER_ZEM8_EXE...]]]   (5 runs, build/x86_64)
set -uo pipefail
runs=${1:-5}
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build_dir=$(cd "${2:-$root/build/x86_64}" && pwd) || exit 1
earlier=("${@:3}")
source "$here/in_session.sh"
bench_in_session "$build_dir" "$here/startup.sh" "$runs" "$build_dir" "${earlier[@]}"
"$root/tools/dbcrypt/make-db.sh" "$build_dir" || exit 1
programs=(notepad.exe)
for exe in "${earlier[@]}"; do
    path=$(cd "$(dirname "$exe")" && pwd)/$(basename "$exe") || exit 1
    [ -f "$path" ] || { echo "startup.sh: no program $exe" >&2; exit 1; }
    programs+=("Z:${path//\//\\}")
done
programs+=("Z:${build_dir//\//\\}\\app\\Zem8.exe")
# The programs read their device database from the folder they start in.
cd "$build_dir" || exit 1
"$WINELOADER" "$build_dir/tools/appdriver/zem8drive.exe" --launch-times "$runs" "${programs[@]}"
