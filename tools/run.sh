#!/usr/bin/env bash
# Starts the most complete program built so far inside a Wine session of the build tree. Until the
# application exists that is the sensor link's console program (zem8link) against a simulated
# meter (metersim) on the far end of a socat pty pair mapped to two COM ports of the prefix.
# Usage: run.sh BUILD_DIR   Settings: ZEM8_RUN_METER (QV210), ZEM8_RUN_SECONDS (0: until Ctrl+C),
#        ZEM8_RUN_WRITE (a NAME=VALUE written once connected).
set -euo pipefail
build_dir=$(cd "${1:?usage: run.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${ZEM8_RUN_INSIDE_SESSION:-}" ]; then
    ZEM8_RUN_INSIDE_SESSION=1 exec "$here/wine-session.sh" "$build_dir" "$here/run.sh" "$build_dir"
fi

meter=${ZEM8_RUN_METER:-QV210}
seconds=${ZEM8_RUN_SECONDS:-0}
write=${ZEM8_RUN_WRITE:-}
# COM ports of the prefix for the two ends; high numbers so no real port is shadowed.
meter_com=41
link_com=42
windows_path() { local path=${1//\//\\}; printf 'Z:%s' "$path"; }

# The programs read the device database from their current folder: ship the sample, enciphered.
"$here/dbcrypt/make-db.sh" "$build_dir"
cd "$build_dir"

run_dir=$(mktemp -d "$build_dir/run.XXXXXX")
socat_pid=""
meter_pid=""
# Stops one process started here: politely first, then for good (a Wine program may not end on
# SIGTERM while it waits on its line).
stop_process() {
    local pid=$1
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 1 20); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
stop_started() {
    if [ -n "$meter_pid" ]; then stop_process "$meter_pid"; fi
    if [ -n "$socat_pid" ]; then stop_process "$socat_pid"; fi
    rm -f "$WINEPREFIX/dosdevices/com$meter_com" "$WINEPREFIX/dosdevices/com$link_com"
    rm -rf "$run_dir"
}
trap stop_started EXIT
trap "exit 130" INT TERM

socat pty,raw,echo=0,link="$run_dir/meter" pty,raw,echo=0,link="$run_dir/link" &
socat_pid=$!
for _ in $(seq 1 50); do
    [ -e "$run_dir/meter" ] && [ -e "$run_dir/link" ] && break
    sleep 0.1
done
# Wine finds a COM port through its dosdevices link.
ln -sfn "$(readlink -f "$run_dir/meter")" "$WINEPREFIX/dosdevices/com$meter_com"
ln -sfn "$(readlink -f "$run_dir/link")" "$WINEPREFIX/dosdevices/com$link_com"

"$WINELOADER" "$build_dir/tools/metersim/metersim.exe" --db "$(windows_path "$build_dir/zem8db.bin")" \
    --port "$meter_com" --meter "$meter" --address 254 &
meter_pid=$!

link_args=(--port "$link_com" --seconds "$seconds")
[ -n "$write" ] && link_args+=(--write "$write")
"$WINELOADER" "$build_dir/tools/linkcli/zem8link.exe" "${link_args[@]}"
