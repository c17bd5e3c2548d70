#!/usr/bin/env bash
# The meter configuration's road in the running program: Zem8.exe against metersim.exe over a socat pty
# pair, worked by zem8drive.exe, which exports the configuration to a file in the build tree, changes
# the ABC target on its page, imports the file back and checks the simulator's memory image; a target and
# a file the meter cannot take must be refused. A picture of the window after the road is kept as
# tests/app/app_config_road.png, and those of the two refusals beside it.
# Usage: app_config_road.sh BUILD_DIR   (inside a Wine session)
set -uo pipefail
build_dir=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
tools="$here/../../../tools"
link_com=44 meter_com=43 baud=19200
out="$build_dir/tests/app"
config="$out/app_config_road.QJC"
image="$out/app_config_road_memory.bin"
picture_bmp="$out/app_config_road.bmp"
mkdir -p "$out"
rm -f "$config" "$image" "$picture_bmp" "$out"/app_config_road*.png "$out"/app_config_road_refused_*.bmp

"$tools/dbcrypt/make-db.sh" "$build_dir" || exit 1
# The program reads the device database from its current folder.
cd "$build_dir"
source "$tools/metersim/pty_pair.sh"
app_pid=""
stop_all() {
    [ -n "$app_pid" ] && pty_stop_process "$app_pid"
    pty_pair_stop
}
trap stop_all EXIT
pty_pair_start "$link_com" "$meter_com" || exit 1
pty_meter_start "$build_dir/tools/metersim/metersim.exe" "$build_dir/zem8db.bin" QV210 --address 254 \
    --baud "$baud" --steady --memory "$(pty_windows_path "$image")" || exit 1

settings='HKCU\SOFTWARE\Quorvane\Zem8'
for setting in "ComN $link_com" "RadioCable 1" "Baud $baud" "IfMask 2"; do
    set -- $setting
    "$WINELOADER" reg add "$settings" /v "$1" /t REG_DWORD /d "$2" /f >/dev/null || exit 1
done

"$WINELOADER" "$build_dir/app/Zem8.exe" &
app_pid=$!
status=0
"$WINELOADER" "$build_dir/tools/appdriver/zem8drive.exe" --connect \
    --config-road "$(pty_windows_path "$config")" --meter-memory "$(pty_windows_path "$image")" \
    --picture "$(pty_windows_path "$picture_bmp")" --settle 0 --close || status=$?
wait "$app_pid" 2>/dev/null
app_status=$?
app_pid=""
for bmp in "$picture_bmp" "$out"/app_config_road_refused_*.bmp; do
    if [ -f "$bmp" ] && convert "$bmp" "${bmp%.bmp}.png" 2>/dev/null; then
        rm -f "$bmp"
    fi
done
if [ "$app_status" -ne 0 ]; then
    echo "app_config_road: Zem8.exe ended with $app_status" >&2
    status=1
fi
# A meter the program lost shows why in the simulator's own words.
[ "$status" -eq 0 ] || pty_meter_log
exit $status
