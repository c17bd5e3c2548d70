# Sourced by the scripts that run the link against metersim.exe over a socat pty pair, inside a Wine
# session (WINEPREFIX and WINELOADER set, see tools/wine-session.sh). The two ptys become COM ports
# through symlinks in the prefix's dosdevices folder, which Wine resolves at open time (registry
# "Ports" values are read only when the prefix boots).
#   pty_pair_start LINK_COM METER_COM    starts socat and maps its two ends to the two COM ports
#   pty_meter_start METERSIM_EXE DATABASE_XML METER [ARGS...]
#                                        serves METER on METER_COM; returns once it is listening
#   pty_meter_stop                       stops the simulator
#   pty_meter_log                        prints what the simulator said (why it ended, when it did)
#   pty_pair_cut                         stops the simulator and socat: the line is gone, the COM port
#                                        links dangle
#   pty_pair_restore METERSIM_EXE DATABASE_XML METER [ARGS...]
#                                        a new pty pair behind the same COM ports, and the simulator again
#   pty_pair_stop                        stops everything started here (use it as the EXIT trap)
# Every process is stopped by the id it was started with. Safe under set -e.

pty_work="" pty_socat_pid="" pty_meter_pid="" pty_link_com="" pty_meter_com=""

# Politely first, then for good: a Wine program may not end on SIGTERM while it waits on its line.
pty_stop_process() {
    local pid=$1
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 1 20); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

pty_windows_path() {
    local path=${1//\//\\}
    printf 'Z:%s' "$path"
}

pty_socat_start() {
    rm -f "$pty_work/link" "$pty_work/meter"
    socat pty,raw,echo=0,link="$pty_work/link" pty,raw,echo=0,link="$pty_work/meter" &
    pty_socat_pid=$!
    for _ in $(seq 1 50); do
        [ -e "$pty_work/link" ] && [ -e "$pty_work/meter" ] && break
        sleep 0.1
    done
    if [ ! -e "$pty_work/link" ] || [ ! -e "$pty_work/meter" ]; then
        echo "pty_pair: socat did not make the pty pair" >&2
        return 1
    fi
}

pty_pair_start() {
    pty_link_com=$1 pty_meter_com=$2
    pty_work=$(mktemp -d)
    pty_socat_start || return 1
    ln -sfn "$pty_work/link" "$WINEPREFIX/dosdevices/com$pty_link_com"
    ln -sfn "$pty_work/meter" "$WINEPREFIX/dosdevices/com$pty_meter_com"
}

pty_meter_start() {
    local metersim=$1 database=$2 meter=$3
    shift 3
    "$WINELOADER" "$metersim" --db "$(pty_windows_path "$database")" --port "$pty_meter_com" \
        --meter "$meter" "$@" >"$pty_work/sim.log" 2>&1 &
    pty_meter_pid=$!
    # Listening once it has printed its banner; a usage error also starts with "metersim:".
    for _ in $(seq 1 100); do
        grep -qs "^metersim: .* on COM$pty_meter_com," "$pty_work/sim.log" && return 0
        kill -0 "$pty_meter_pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "pty_pair: metersim did not start:" >&2
    cat "$pty_work/sim.log" >&2
    pty_meter_stop
    return 1
}

pty_meter_stop() {
    if [ -n "$pty_meter_pid" ]; then pty_stop_process "$pty_meter_pid"; fi
    pty_meter_pid=""
}

pty_meter_log() {
    if [ -n "$pty_work" ] && [ -f "$pty_work/sim.log" ]; then
        echo "metersim's output:" >&2
        cat "$pty_work/sim.log" >&2
    fi
}

pty_pair_cut() {
    pty_meter_stop
    if [ -n "$pty_socat_pid" ]; then pty_stop_process "$pty_socat_pid"; fi
    pty_socat_pid=""
}

pty_pair_restore() {
    pty_socat_start || return 1
    pty_meter_start "$@"
}

pty_pair_stop() {
    pty_meter_stop
    if [ -n "$pty_socat_pid" ]; then pty_stop_process "$pty_socat_pid"; fi
    pty_socat_pid=""
    if [ -n "$pty_link_com" ]; then rm -f "$WINEPREFIX/dosdevices/com$pty_link_com"; fi
    if [ -n "$pty_meter_com" ]; then rm -f "$WINEPREFIX/dosdevices/com$pty_meter_com"; fi
    if [ -n "$pty_work" ]; then rm -rf "$pty_work"; fi
    pty_work=""
}
