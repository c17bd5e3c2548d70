#!/usr/bin/env bash
# Runs a command inside a Wine session of the build tree: a display from Xvfb (or the caller's, see
# ZEM8_KEEP_DISPLAY), a private print server with a PDF printer (printer-session.sh), a persistent
# wineserver and a booted prefix, all started here and stopped here by their own ids.
# With ZEM8_DESKTOPS=N (default 0) the session has N desktops besides its own, each an Xvfb display and
# a Wine prefix with its server of its own (BUILD_DIR/wineprefix-desktopK, K from 1), so tests that need
# the keyboard focus or the screen run side by side, and away from the windows of the other tests,
# which stay on the session's own; BUILD_DIR/desktops.json describes them to CTest
# (--resource-spec-file) and desktop-run.sh puts a test on the one it was given.
# Usage: wine-session.sh BUILD_DIR COMMAND [ARGS...]
set -uo pipefail
build_dir=$(cd "${1:?usage: wine-session.sh BUILD_DIR COMMAND...}" && pwd) || exit 1
shift
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=tools/wine-env.sh
. "$here/wine-env.sh" "$build_dir"

# shellcheck source=tools/printer-session.sh
. "$here/printer-session.sh"

xvfb_pids=()
prefixes=("$WINEPREFIX")
cleanup() {
    local prefix pid stopping=()
    # Side by side: each server takes most of a second to stop.
    for prefix in "${prefixes[@]}"; do
        WINEPREFIX=$prefix "$wine_server" -k >/dev/null 2>&1 &
        stopping+=($!)
    done
    for pid in "${stopping[@]}"; do
        wait "$pid"
    done
    printer_stop
    for pid in "${xvfb_pids[@]}"; do
        kill "$pid" >/dev/null 2>&1
        wait "$pid" 2>/dev/null
    done
}
trap cleanup EXIT

# Starts Xvfb on the first free display number and sets started_display to it. Another session may
# take the same number at the same moment: the display is ours only when the server that holds its lock
# file is ours (the lock is taken atomically; the socket alone may be the other server's, which our
# session would then use and see killed when the other ends). A server that lost ends by itself and the
# next number is tried.
started_display=""
start_display() {
    local display=90 pid owner
    while [ $display -lt 190 ]; do
        if [ ! -e "/tmp/.X${display}-lock" ] && [ ! -e "/tmp/.X11-unix/X${display}" ]; then
            Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
            pid=$!
            # A loaded machine may take long to start it; the wait ends as soon as it is ready or gone.
            for _ in $(seq 1 600); do
                kill -0 "$pid" 2>/dev/null || break
                owner=$(cat "/tmp/.X${display}-lock" 2>/dev/null | tr -d ' \n')
                if [ -n "$owner" ] && [ "$owner" != "$pid" ]; then
                    break
                fi
                if [ "$owner" = "$pid" ] && [ -e "/tmp/.X11-unix/X${display}" ]; then
                    xvfb_pids+=("$pid")
                    started_display=":$display"
                    return 0
                fi
                sleep 0.1
            done
            kill "$pid" 2>/dev/null
            wait "$pid" 2>/dev/null
        fi
        display=$((display + 1))
    done
    echo "wine-session.sh: no display could be started" >&2
    return 1
}

# With ZEM8_KEEP_DISPLAY set, a display the caller has is used as it is; else Xvfb on a free display.
if [ -n "${ZEM8_KEEP_DISPLAY:-}" ] && [ -n "${DISPLAY:-}" ]; then
    :
else
    start_display || exit 1
    export DISPLAY=$started_display
fi

# The printer first: Wine takes its printers from the print server when the prefix starts.
printer_start

# Starts the prefix's server and boots it (on the first run, makes it). A prefix in which no program
# starts (seen once in a fresh clone: every test on one desktop failed with "could not load
# kernel32.dll", which booting again does not mend) is made anew, once; false when that fails too.
boot_prefix() {
    local attempt
    for attempt in 1 2; do
        "$wine_server" -p >/dev/null 2>&1
        "$WINELOADER" wineboot -i >/dev/null 2>&1
        # wineboot returns before the prefix's services settle; a trivial program waits for them.
        "$WINELOADER" cmd /c exit >/dev/null 2>&1 && break
        "$wine_server" -k >/dev/null 2>&1
        if [ $attempt -eq 2 ]; then
            echo "wine-session.sh: no program starts in the Wine prefix $WINEPREFIX" >&2
            return 1
        fi
        echo "wine-session.sh: no program started in the Wine prefix $WINEPREFIX; making it anew" >&2
        rm -rf "$WINEPREFIX"
    done
    # No window manager runs on this display: Wine would wait two seconds for one to withdraw every
    # top-level window it hides or destroys. Unmanaged windows skip that wait.
    "$WINELOADER" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
}

desktops=${ZEM8_DESKTOPS:-0}
displays=("$DISPLAY")
boots=()
for ((k = 1; k <= desktops; k++)); do
    start_display || exit 1
    displays+=("$started_display")
    prefixes+=("$WINEPREFIX-desktop$k")
    WINEPREFIX="$WINEPREFIX-desktop$k" DISPLAY=$started_display boot_prefix &
    boots+=($!)
done
boot_prefix || exit 1
for pid in "${boots[@]}"; do
    wait "$pid" || exit 1
done
export ZEM8_DESKTOP_DISPLAYS="${displays[*]}"
{
    printf '{"version": {"major": 1, "minor": 0}, "local": [{"desktops": ['
    for ((k = 1; k <= desktops; k++)); do
        [ $k -gt 1 ] && printf ', '
        printf '{"id": "%d", "slots": 1}' "$k"
    done
    printf ']}]}\n'
} >"$build_dir/desktops.json"

"$@"
