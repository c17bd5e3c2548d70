#!/usr/bin/env bash
# End-to-end tests over a socat pty pair: COM41 is the link's end, COM42 metersim.exe's. Runs the
# Modbus and the QJ-Bus scenario, each against its own simulator process.
# Usage: pty_e2e.sh METERSIM_EXE TEST_EXE DATABASE_XML   (inside a Wine session)
set -uo pipefail
metersim=$1 tests=$2 database=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../tools/metersim/pty_pair.sh"
trap pty_pair_stop EXIT
pty_pair_start 41 42 || exit 1

status=0
for scenario in "modbus QV210" "qjbus QV-QJ5"; do
    set -- $scenario
    pty_meter_start "$metersim" "$database" "$2" || { status=1; continue; }
    ZEM8_PTY_PORT=41 ZEM8_PTY_BUS=$1 "$WINELOADER" "$tests" || status=1
    pty_meter_stop
done
exit $status
