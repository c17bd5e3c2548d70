# Sourced by the scripts that run Zem8.exe against metersim.exe over a socat pty pair inside a Wine
# session of the build tree (soak.sh, page_switch.sh). Needs root, build_dir, link_com, meter_com,
# baud and out set; cds into the build tree, where the program reads its device database.
#   app_start_simulator        the pair, the COM ports and the moving meter (metersim array)
#   app_set_log_settings NAME  the program's settings for this link, the value log as out/NAME
#   app_start                  Zem8.exe in the background (app_pid)
#   app_stop_all               stops the driver (driver_pid), the program and the pair; set as the EXIT trap
"$root/tools/dbcrypt/make-db.sh" "$build_dir" || exit 1
cd "$build_dir" || exit 1
source "$root/tools/metersim/pty_pair.sh"
metersim=("$build_dir/tools/metersim/metersim.exe" "$build_dir/zem8db.bin" QV210 --address 254 --baud "$baud"
    --seed 7)
app_pid="" driver_pid=""

app_stop_all() {
    [ -n "$driver_pid" ] && pty_stop_process "$driver_pid"
    [ -n "$app_pid" ] && pty_stop_process "$app_pid"
    pty_pair_stop
}
trap app_stop_all EXIT

app_start_simulator() {
    pty_pair_start "$link_com" "$meter_com" && pty_meter_start "${metersim[@]}"
}

# Modbus only; the value log appends to one file, so that each reconnection's rows follow the last
# (the settings keep texts as multi-strings).
app_set_log_settings() {
    local settings='HKCU\SOFTWARE\Quorvane\Zem8' setting
    for setting in "ComN $link_com" "RadioCable 1" "Baud $baud" "IfMask 2" "IsAppend 1"; do
        set -- $setting
        "$WINELOADER" reg add "$settings" /v "$1" /t REG_DWORD /d "$2" /f >/dev/null || return 1
    done
    "$WINELOADER" reg add "$settings" /v Dir /t REG_MULTI_SZ /d "$(pty_windows_path "$out")" /f >/dev/null &&
        "$WINELOADER" reg add "$settings" /v FName /t REG_MULTI_SZ /d "$1" /f >/dev/null
}

app_start() {
    ${ZEM8_APP_WRAPPER:-} "$WINELOADER" "$build_dir/app/Zem8.exe" &
    app_pid=$!
}
