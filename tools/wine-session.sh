#!/usr/bin/env bash
# Runs a command inside a Wine session of the build tree: a display from Xvfb (or the caller's, see
# ZEM8_KEEP_DISPLAY), a private print server with a PDF printer (printer-session.sh), a persistent
# wineserver and a booted prefix, all started here and stopped here by their own ids.
# Usage: wine-session.sh BUILD_DIR COMMAND [ARGS...]
set -uo pipefail
build_dir=$(cd "${1:?usage: wine-session.sh BUILD_DIR COMMAND...}" && pwd)
shift
here=$(cd "$(dirname "$0")" && pwd)

export WINEPREFIX="$build_dir/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ "$("$here/wine-arch.sh")" = x86_64 ]; then
    export WINELOADER=/usr/lib/wine/wine64 WINEARCH=win64
    server=/usr/lib/wine/wineserver64
else
    export WINELOADER=/usr/lib/wine/wine WINEARCH=win32
    server=/usr/lib/wine/wineserver32
fi

# shellcheck source=tools/printer-session.sh
. "$here/printer-session.sh"

xvfb_pid=""
cleanup() {
    "$server" -k >/dev/null 2>&1
    printer_stop
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" >/dev/null 2>&1
        wait "$xvfb_pid" 2>/dev/null
    fi
}
trap cleanup EXIT

# With ZEM8_KEEP_DISPLAY set, a display the caller has is used as it is; else Xvfb on a free display
# number: the first without a lock file.
if [ -n "${ZEM8_KEEP_DISPLAY:-}" ] && [ -n "${DISPLAY:-}" ]; then
    :
else
    display=90
    while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do
        display=$((display + 1))
    done
    Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$display"
    for _ in $(seq 1 50); do
        [ -e "/tmp/.X11-unix/X${display}" ] && break
        sleep 0.1
    done
fi

# The printer first: Wine takes its printers from the print server when the prefix starts.
printer_start

"$server" -p >/dev/null 2>&1
"$WINELOADER" wineboot -i >/dev/null 2>&1
# wineboot returns before the prefix's services settle; a trivial program waits for them.
"$WINELOADER" cmd /c exit >/dev/null 2>&1
# No window manager runs on this display: Wine would wait two seconds for one to withdraw every
# top-level window it hides or destroys. Unmanaged windows skip that wait.
"$WINELOADER" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1

"$@"
