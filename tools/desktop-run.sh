#!/usr/bin/env bash
# Runs a test command on the desktop CTest handed it: its own display and Wine prefix, started by
# wine-session.sh (ZEM8_DESKTOP_DISPLAYS lists the displays by desktop; desktop 0 is the session's own
# DISPLAY and WINEPREFIX, desktop K uses WINEPREFIX-desktopK). A test that takes the keyboard focus or
# reads the screen (ZEM8_DESKTOP_TEST=1) also holds its desktop's lock while it runs, so without a
# resource spec such tests still run one at a time.
# Usage: desktop-run.sh COMMAND [ARGS...]   (inside a Wine session)
set -uo pipefail
: "${WINEPREFIX:?desktop-run.sh runs inside a Wine session}"

# CTest names the desktop as "id:K,slots:1".
group=${CTEST_RESOURCE_GROUP_0_DESKTOPS:-}
desktop=0
if [[ $group =~ ^id:([0-9]+), ]]; then
    desktop=${BASH_REMATCH[1]}
fi
if [ "$desktop" -gt 0 ]; then
    read -r -a displays <<<"${ZEM8_DESKTOP_DISPLAYS:-}"
    if [ "$desktop" -ge "${#displays[@]}" ]; then
        echo "desktop-run.sh: the session has no desktop $desktop" >&2
        exit 1
    fi
    export DISPLAY=${displays[$desktop]}
    export WINEPREFIX="$WINEPREFIX-desktop$desktop"
fi

# Wine starts a prefix's desktop and helper processes on demand from whichever program needs them
# first, and they inherit its output: CTest, reading to its end, would wait for them to quit, as long
# as other programs keep them busy. So the test writes into a file that tail hands on while it runs
# and until this script ends; the started processes hold only the file.
out=$(mktemp "${TMPDIR:-/tmp}/desktop-run.XXXXXX") || exit 1
tail -s 0.2 -n +1 -f --pid=$$ "$out" &
if [ "${ZEM8_DESKTOP_TEST:-0}" = 1 ]; then
    flock "$WINEPREFIX.desktop-lock" "$@" >"$out" 2>&1
else
    "$@" >"$out" 2>&1
fi
status=$?
rm -f "$out"
exit $status
