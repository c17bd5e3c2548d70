#!/usr/bin/env bash
# Runs bench_metersim.exe (see its source) against metersim.exe over a socat pty pair, once for
# Modbus and once for QJ-Bus, inside a Wine session of the build tree.
# Usage: bench/bench_metersim.sh BUILD_DIR
set -uo pipefail
build_dir=$(cd "${1:?usage: bench_metersim.sh BUILD_DIR}" && pwd) || exit 1
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
source "$here/in_session.sh"
bench_in_session "$build_dir" "$here/bench_metersim.sh" "$build_dir"

source "$root/tools/metersim/pty_pair.sh"
trap pty_pair_stop EXIT
pty_pair_start 41 42 || exit 1
database=$root/data/zem8db.xml
status=0
for scenario in "modbus QV210" "qjbus QV-QJ5"; do
    set -- $scenario
    pty_meter_start "$build_dir/tools/metersim/metersim.exe" "$database" "$2" || { status=1; continue; }
    "$WINELOADER" "$build_dir/bench/bench_metersim.exe" "$1" 41 "$(pty_windows_path "$database")" || status=1
    pty_meter_stop
done
exit $status
