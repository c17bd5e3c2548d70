#!/usr/bin/env bash
# End-to-end tests over a socat pty pair: the two ptys become COM41 (the link) and COM42
# (metersim.exe) through symlinks in the Wine prefix's dosdevices folder, which Wine resolves at
# open time (registry "Ports" values are read only when the prefix boots). Runs the Modbus and the
# QJ-Bus scenario, each against its own simulator process; stops what it started by id.
# Usage: pty_e2e.sh METERSIM_EXE TEST_EXE DATABASE_XML   (inside a Wine session)
set -uo pipefail
metersim=$1 tests=$2 database=$3
work=$(mktemp -d)
socat_pid="" sim_pid=""
cleanup() {
    [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null && wait "$sim_pid" 2>/dev/null
    [ -n "$socat_pid" ] && kill "$socat_pid" 2>/dev/null && wait "$socat_pid" 2>/dev/null
    rm -f "$WINEPREFIX/dosdevices/com41" "$WINEPREFIX/dosdevices/com42"
    rm -rf "$work"
}
trap cleanup EXIT

socat pty,raw,echo=0,link="$work/link" pty,raw,echo=0,link="$work/meter" &
socat_pid=$!
for _ in $(seq 1 50); do
    [ -e "$work/link" ] && [ -e "$work/meter" ] && break
    sleep 0.1
done
ln -sfn "$work/link" "$WINEPREFIX/dosdevices/com41"
ln -sfn "$work/meter" "$WINEPREFIX/dosdevices/com42"
db_path="Z:$(echo "$database" | tr / '\\')"

status=0
for scenario in "modbus QV210" "qjbus QV-QJ5"; do
    set -- $scenario
    "$WINELOADER" "$metersim" --db "$db_path" --port 42 --meter "$2" >"$work/sim.log" 2>&1 &
    sim_pid=$!
    # The simulator is ready once it has printed its banner.
    for _ in $(seq 1 100); do
        grep -q "^metersim:" "$work/sim.log" && break
        sleep 0.1
    done
    ZEM8_PTY_PORT=41 ZEM8_PTY_BUS=$1 "$WINELOADER" "$tests" || status=1
    kill "$sim_pid" 2>/dev/null
    wait "$sim_pid" 2>/dev/null
    sim_pid=""
done
exit $status
