#!/usr/bin/env bash
# Enciphers the sample database data/zem8db.xml into BUILD_DIR/zem8db.bin with the build's own
# zem8dbcrypt, so the program finds it in its current folder. The file is written beside the target
# and moved into place, so a program reading the database never sees half of it.
# Usage: make-db.sh BUILD_DIR   (inside tools/wine-session.sh, which sets WINELOADER)
set -uo pipefail
build_dir=$(cd "${1:?usage: make-db.sh BUILD_DIR}" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
plain="$source_dir/data/zem8db.xml"
crypt="$build_dir/tools/dbcrypt/zem8dbcrypt.exe"
target="$build_dir/zem8db.bin"
# Up to date: nothing to write.
if [ "$target" -nt "$plain" ] && [ "$target" -nt "$crypt" ]; then
    exit 0
fi
partial=$(mktemp "$build_dir/zem8db.bin.XXXXXX") || exit 1
# Wine's Z: drive is the host's root.
windows_path() { local path=${1//\//\\}; printf 'Z:%s' "$path"; }
"${WINELOADER:?run inside tools/wine-session.sh}" "$crypt" encipher "$(windows_path "$plain")" \
    "$(windows_path "$partial")"
status=$?
if [ $status -ne 0 ]; then
    rm -f "$partial"
    echo "make-db: zem8dbcrypt.exe ended with code $status" >&2
    exit 1
fi
chmod 644 "$partial" && mv -f "$partial" "$target"
