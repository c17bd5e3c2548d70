#!/usr/bin/env bash
# End-to-end test of the program over a socat pty pair: COM42 is the program's end, COM41 metersim.exe's.
# Every step that fails says so: a run that ends without a word cannot be told apart from a lost one.
# Usage: app_pty_e2e.sh BUILD_DIR TEST_EXE   (inside a Wine session)
set -uo pipefail
build_dir=$1 tests=$2
here=$(cd "$(dirname "$0")" && pwd)
tools="$here/../../../tools"
fail() { echo "app_pty_e2e: $1" >&2; exit 1; }
"$tools/dbcrypt/make-db.sh" "$build_dir" || fail "the device database was not made"
source "$tools/metersim/pty_pair.sh"
trap pty_pair_stop EXIT
pty_pair_start 42 41 || fail "no pty pair"
# The meter's memory as the program left it, for the tests that check the bytes it wrote.
image="$build_dir/tests/app/$(basename "$tests" .exe)_meter_memory.bin"
mkdir -p "$(dirname "$image")"
rm -f "$image"
pty_meter_start "$build_dir/tools/metersim/metersim.exe" "$build_dir/zem8db.bin" QV210 --address 254 --steady \
    --memory "$(pty_windows_path "$image")" || fail "the simulator did not start"
ZEM8_PTY_PORT=42 ZEM8_METER_MEMORY="$(pty_windows_path "$image")" "$WINELOADER" "$tests"
status=$?
[ $status -eq 0 ] || fail "the test program ended with code $status"
