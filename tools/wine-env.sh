# The Wine environment of a build tree's sessions, sourced by wine-session.sh and wine-prefixes.sh:
# WINEPREFIX under BUILD_DIR, quiet, without the .NET and HTML engines' installers, and the loader and
# server of the architecture the tests run as (wine_server).
# Usage: . wine-env.sh BUILD_DIR   (an absolute path)
export WINEPREFIX="$1/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ "$("$(dirname "${BASH_SOURCE[0]}")/wine-arch.sh")" = x86_64 ]; then
    export WINELOADER=/usr/lib/wine/wine64 WINEARCH=win64
    wine_server=/usr/lib/wine/wineserver64
else
    export WINELOADER=/usr/lib/wine/wine WINEARCH=win32
    wine_server=/usr/lib/wine/wineserver32
fi
