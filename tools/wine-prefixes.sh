#!/usr/bin/env bash
# Makes the Wine prefixes a session of the build tree will use (its own and DESKTOPS more, see
# wine-session.sh) where they do not exist yet, side by side, each with a server of its own that is
# stopped after. Making a prefix takes a while and needs no display, so `make test` runs this beside
# the build; the session then only boots them.
# Usage: wine-prefixes.sh BUILD_DIR DESKTOPS
set -uo pipefail
mkdir -p "${1:?usage: wine-prefixes.sh BUILD_DIR DESKTOPS}"
build_dir=$(cd "$1" && pwd) || exit 1
desktops=${2:-0}
# shellcheck source=tools/wine-env.sh
. "$(dirname "$0")/wine-env.sh" "$build_dir"
unset DISPLAY

make_prefix() {
    WINEPREFIX=$1 "$WINELOADER" wineboot -i >/dev/null 2>&1
    WINEPREFIX=$1 "$wine_server" -w
}

status=0
pids=()
for ((k = 0; k <= desktops; k++)); do
    prefix=$WINEPREFIX
    [ $k -gt 0 ] && prefix="$WINEPREFIX-desktop$k"
    [ -f "$prefix/system.reg" ] && continue
    make_prefix "$prefix" &
    pids+=($!)
done
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
exit $status
