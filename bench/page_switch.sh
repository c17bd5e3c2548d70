#!/usr/bin/env bash
# Page switches as users feel them: Zem8.exe against the moving simulator (as soak.sh runs it), the
# function pages switched SWITCHES times as fast as page keys are pressed, and what that cost the
# program's window thread: processor time per switch beyond the idle program's, and the time until
# the last page was drawn (zem8drive.exe --page-burst, tools/appdriver/PageBurst.h).
# Usage: bench/page_switch.sh [SWITCHES [BUILD_DIR]]   (35 switches, build/x86_64)
set -uo pipefail
switches=${1:-35}
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build_dir=$(cd "${2:-$root/build/x86_64}" && pwd) || exit 1
source "$here/in_session.sh"
bench_in_session "$build_dir" "$here/page_switch.sh" "$switches" "$build_dir"

link_com=48 meter_com=47 baud=19200
out="$build_dir/bench"
mkdir -p "$out"
source "$here/app_on_simulator.sh"
app_start_simulator || exit 1
app_set_log_settings page-switch-values.txt || exit 1
app_start
"$WINELOADER" "$build_dir/tools/appdriver/zem8drive.exe" --connect --page-burst "$switches" \
    --picture "$(pty_windows_path "$out/page-switch.bmp")" --close
status=$?
wait "$app_pid" 2>/dev/null
app_pid=""
exit $status
