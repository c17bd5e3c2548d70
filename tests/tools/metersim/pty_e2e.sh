#!/usr/bin/env bash
# End-to-end tests over a socat pty pair: COM41 is the link's end, COM42 metersim.exe's. Runs the
# Modbus scenario against a steady simulator and the QJ-Bus one against a seeded moving one, each in
# its own simulator process; then each bus's surplus faults, planned after the identification's
# answers (three on Modbus, two frames on QJ-Bus; handshakes take only their own faults) in the
# order of kSurplusRows in PtyEndToEnd.cpp, each followed by a good answer.
# Usage: pty_e2e.sh METERSIM_EXE TEST_EXE DATABASE_XML   (inside a Wine session)
set -uo pipefail
metersim=$1 tests=$2 database=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../tools/metersim/pty_pair.sh"
trap pty_pair_stop EXIT
# The late-byte faults are judged within a few character times: where allowed, the pair, the
# simulator and the link run at a raised priority, so that other work on a busy machine does not
# hold the late byte back past the link's watch.
renice -n -10 -p $$ >/dev/null 2>&1
pty_pair_start 41 42 || exit 1

status=0
# At 1200 baud a character takes 9.2 ms: the late byte, sent a character after the answer, comes
# 13.8 ms inside the link's watch, which a busy machine's scheduling does not use up (at 9600 baud the
# 1.7 ms left did not always hold). QJ-Bus runs at 9600 baud only, so its late byte is left to the
# in-process tests, timed on the simulated clock; the watch is the same serial code.
modbus_faults="--baud 1200 --fault none:3 --fault surplus --fault none --fault late-surplus --fault none"
qjbus_faults="--fault none:2 --fault double-ack --fault none --fault wrong-ack --fault none"
qjbus_faults+=" --fault surplus --fault none"
# Each scenario names its test, the meter and the simulator's options; a scenario whose test does not
# run and pass (a misspelt name selects none) fails the run.
scenarios=("ModbusMeterIdentifiesReadsAndWrites QV210 --steady"
    "QjBusMeterIdentifiesReadsAndWrites QV-QJ5 --seed 3"
    "ModbusAnswersWithSurplusBytesAreRefused QV210 --steady $modbus_faults"
    "QjBusHandshakesAndAnswersWithSurplusBytesAreRefused QV-QJ5 --steady $qjbus_faults")
for scenario in "${scenarios[@]}"; do
    set -- $scenario
    pty_meter_start "$metersim" "$database" "$2" "${@:3}" || { status=1; continue; }
    # A simulator's plan of faults serves one run of its test: the test runs once, whatever repeat
    # GTEST_REPEAT asks of the test programs.
    output=$(ZEM8_PTY_PORT=41 ZEM8_PTY_SIMULATOR="${*:3}" "$WINELOADER" "$tests" \
        --gtest_filter="PtyEndToEnd.$1" --gtest_repeat=1 2>&1)
    result=$?
    printf '%s\n' "$output"
    if [ $result -ne 0 ] || ! grep -q '^\[  PASSED  \] 1 test\.' <<<"$output" ||
        grep -q '^\[  SKIPPED \]' <<<"$output"; then
        echo "pty_e2e.sh: scenario $1 did not run and pass" >&2
        status=1
    fi
    pty_meter_stop
done
exit $status
