#!/usr/bin/env bash
# Enciphers the sample database data/zem8db.xml into BUILD_DIR/zem8db.bin with the build's own
# zem8dbcrypt, so the program finds it in its current folder.
# Usage: make-db.sh BUILD_DIR   (inside tools/wine-session.sh, which sets WINELOADER)
set -euo pipefail
build_dir=$(cd "${1:?usage: make-db.sh BUILD_DIR}" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
# Wine's Z: drive is the host's root.
windows_path() { local path=${1//\//\\}; printf 'Z:%s' "$path"; }
"${WINELOADER:?run inside tools/wine-session.sh}" "$build_dir/tools/dbcrypt/zem8dbcrypt.exe" encipher \
    "$(windows_path "$source_dir/data/zem8db.xml")" "$(windows_path "$build_dir/zem8db.bin")"
