#!/usr/bin/env bash
# End-to-end test of the program over a socat pty pair: COM42 is the program's end, COM41 metersim.exe's.
# Usage: app_pty_e2e.sh BUILD_DIR TEST_EXE   (inside a Wine session)
set -uo pipefail
build_dir=$1 tests=$2
here=$(cd "$(dirname "$0")" && pwd)
tools="$here/../../../tools"
"$tools/dbcrypt/make-db.sh" "$build_dir" || exit 1
source "$tools/metersim/pty_pair.sh"
trap pty_pair_stop EXIT
pty_pair_start 42 41 || exit 1
pty_meter_start "$build_dir/tools/metersim/metersim.exe" "$build_dir/zem8db.bin" QV210 --address 254 --steady || exit 1
ZEM8_PTY_PORT=42 "$WINELOADER" "$tests"
