#!/usr/bin/env bash
# Starts Zem8.exe inside a Wine session of the build tree against a simulated meter (metersim) on the
# far end of a socat pty pair mapped to two COM ports of the prefix. The program is set to that COM
# port and connected through its "Connect to any" command. With a display the window shows there;
# without one it runs under Xvfb and a picture of the main window is saved once the first values are
# in. The console link program (tools/linkcli) stays for scripted use of the link alone.
# Usage: run.sh BUILD_DIR   Settings: ZEM8_RUN_METER (QV210), ZEM8_RUN_SECONDS (0: until the window is
#        closed or Ctrl+C).
set -euo pipefail
build_dir=$(cd "${1:?usage: run.sh BUILD_DIR}" && pwd) || exit 1
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${ZEM8_RUN_INSIDE_SESSION:-}" ]; then
    # Headless when the caller has no display: the session's Xvfb stands in and a picture is taken.
    headless=1
    [ -n "${DISPLAY:-}" ] && headless=0
    ZEM8_RUN_INSIDE_SESSION=1 ZEM8_RUN_HEADLESS=$headless ZEM8_KEEP_DISPLAY=1 \
        exec "$here/wine-session.sh" "$build_dir" "$here/run.sh" "$build_dir"
fi

meter=${ZEM8_RUN_METER:-QV210}
seconds=${ZEM8_RUN_SECONDS:-0}
headless=${ZEM8_RUN_HEADLESS:-1}
# COM ports of the prefix for the two ends; high numbers so no real port is shadowed.
meter_com=41
link_com=42
baud=19200
picture_bmp="$build_dir/zem8-run.bmp"
picture="$build_dir/zem8-run.png"

# The program reads the device database from its current folder: ship the sample, enciphered.
"$here/dbcrypt/make-db.sh" "$build_dir"
cd "$build_dir"

source "$here/metersim/pty_pair.sh"
app_pid=""
stop_all() {
    [ -n "$app_pid" ] && pty_stop_process "$app_pid"
    pty_pair_stop
}
trap stop_all EXIT
trap "exit 130" INT TERM
pty_pair_start "$link_com" "$meter_com"
pty_meter_start "$build_dir/tools/metersim/metersim.exe" "$build_dir/zem8db.bin" "$meter" --address 254 \
    --baud "$baud"

# The user settings point the program at the simulator's COM port.
settings='HKCU\SOFTWARE\Quorvane\Zem8'
"$WINELOADER" reg add "$settings" /v ComN /t REG_DWORD /d "$link_com" /f >/dev/null
"$WINELOADER" reg add "$settings" /v RadioCable /t REG_DWORD /d 1 /f >/dev/null
"$WINELOADER" reg add "$settings" /v Baud /t REG_DWORD /d "$baud" /f >/dev/null

"$WINELOADER" "$build_dir/app/Zem8.exe" &
app_pid=$!

drive_args=(--connect --seconds "$seconds")
[ "$headless" = 1 ] && rm -f "$picture_bmp" "$picture" && drive_args+=(--picture "$(pty_windows_path "$picture_bmp")")
status=0
"$WINELOADER" "$build_dir/tools/appdriver/zem8drive.exe" "${drive_args[@]}" || status=$?
if [ -f "$picture_bmp" ]; then
    if convert "$picture_bmp" "$picture" 2>/dev/null; then
        rm -f "$picture_bmp"
        echo "run: picture of the main window: $picture"
    else
        echo "run: picture of the main window: $picture_bmp"
    fi
fi
wait "$app_pid" 2>/dev/null || true
app_pid=""
exit $status
