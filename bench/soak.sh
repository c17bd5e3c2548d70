#!/usr/bin/env bash
# Soak of the running program: Zem8.exe against metersim.exe (a seeded, moving meter) over a socat pty
# pair for MINUTES minutes, worked by zem8drive.exe --soak (tools/appdriver/Soak.h): it switches the
# pages and graph spans, keeps the PC value log on, samples the program's private bytes, handles and
# GDI and USER objects every minute and fails when one grows beyond its bound. At a third and at two
# thirds of the run this script cuts the pty pair for OUTAGE seconds and restores it; the driver must
# see each loss in the status bar, connect again and see the values resume.
# Usage: bench/soak.sh MINUTES [BUILD_DIR]   (BUILD_DIR: build/x86_64). The samples go to
#        BUILD_DIR/bench/soak-samples.tsv; exit code 0 when every check held.
set -uo pipefail
minutes=${1:?usage: soak.sh MINUTES [BUILD_DIR]}
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build_dir=$(cd "${2:-$root/build/x86_64}" && pwd) || exit 1
source "$here/in_session.sh"
bench_in_session "$build_dir" "$here/soak.sh" "$minutes" "$build_dir"

outage=${ZEM8_SOAK_OUTAGE_SECONDS:-15}
link_com=46 meter_com=45 baud=19200
out="$build_dir/bench"
samples="$out/soak-samples.tsv"
value_log="$out/soak-values.txt"
mkdir -p "$out"
rm -f "$samples" "$value_log"

source "$here/app_on_simulator.sh"
app_start_simulator || exit 1
app_set_log_settings soak-values.txt || exit 1
app_start
"$WINELOADER" "$build_dir/tools/appdriver/zem8drive.exe" --connect --soak "$minutes" \
    --samples "$(pty_windows_path "$samples")" --value-log "$(pty_windows_path "$value_log")" \
    --expect-losses 2 --close &
driver_pid=$!

# The two outages, timed from the driver's start.
start=$(date +%s)
for third in 1 2; do
    cut_at=$((start + minutes * 60 * third / 3))
    while [ "$(date +%s)" -lt "$cut_at" ] && kill -0 "$driver_pid" 2>/dev/null; do sleep 1; done
    kill -0 "$driver_pid" 2>/dev/null || break
    echo "soak: cutting the line for $outage s"
    pty_pair_cut
    sleep "$outage"
    pty_pair_restore "${metersim[@]}" || exit 1
    echo "soak: line restored"
done

wait "$driver_pid"
status=$?
driver_pid=""
# The driver has closed the program's window, or given up on it after a bounded wait and said why;
# the process ends soon after its window.
for _ in $(seq 1 300); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then
    echo "soak: the program did not end with the driver; stopping it" >&2
    pty_stop_process "$app_pid"
    status=1
fi
wait "$app_pid" 2>/dev/null
app_pid=""
if [ -f "$samples" ]; then
    echo "soak: samples in $samples"
    cat "$samples"
fi
exit $status
