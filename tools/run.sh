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

# The programs read the device database from their current folder: ship the sample, enciphered.
"$here/dbcrypt/make-db.sh" "$build_dir"
cd "$build_dir"

source "$here/metersim/pty_pair.sh"
trap pty_pair_stop EXIT
trap "exit 130" INT TERM
pty_pair_start "$link_com" "$meter_com"
pty_meter_start "$build_dir/tools/metersim/metersim.exe" "$build_dir/zem8db.bin" "$meter" --address 254

link_args=(--port "$link_com" --seconds "$seconds")
[ -n "$write" ] && link_args+=(--write "$write")
"$WINELOADER" "$build_dir/tools/linkcli/zem8link.exe" "${link_args[@]}"
