#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian 12 machine (run as root; idempotent).
# Source packages come through a deb-src entry copied from the machine's own Debian entry,
# so no archive address is ever written into the project.
set -euo pipefail

# Usage: install-deps.sh TINYXML_DIR   (where the TinyXML sources are unpacked)
tinyxml_dir=${1:?usage: install-deps.sh TINYXML_DIR}
# Both Wine loaders and both toolchains: the product is 32-bit; where the kernel refuses i386
# programs the tests run as 64-bit programs instead (tools/wine-arch.sh decides).
packages=(wine wine32:i386 wine64 gcc-mingw-w64-i686-posix g++-mingw-w64-i686-posix binutils-mingw-w64-i686
          mingw-w64-i686-dev gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
          mingw-w64-x86-64-dev cmake make ccache xvfb xauth socat graphviz googletest
          libgcrypt-mingw-w64-dev libgpg-error-mingw-w64-dev dpkg-dev ninja-build
          python3-pil imagemagick python3-pymodbus fp-utils
          gnumeric cups cups-client printer-driver-cups-pdf poppler-utils)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

have_all() {
    local p
    for p in "${packages[@]}"; do
        dpkg -s "$p" >/dev/null 2>&1 || return 1
    done
    return 0
}

add_source_entries() {
    local out=/etc/apt/sources.list.d/zem8-deb-src.sources
    [ -f "$out" ] && return 0
    local tmp
    tmp=$(mktemp)
    # deb822 files: copy each stanza whose Types is plain deb, as deb-src.
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        grep -qi '^Types:.*\bdeb\b' "$f" || continue
        grep -qi 'debian' "$f" || continue
        sed -E 's/^Types:.*/Types: deb-src/I' "$f" >>"$tmp"
        echo >>"$tmp"
    done
    # one-line format: deb lines become deb-src lines.
    if [ -f /etc/apt/sources.list ]; then
        local lines
        lines=$(grep -E '^deb ' /etc/apt/sources.list | sed -E 's/^deb /deb-src /' || true)
        if [ -n "$lines" ]; then
            printf '%s\n' "$lines" | as_root tee /etc/apt/sources.list.d/zem8-deb-src.list >/dev/null
        fi
    fi
    if [ -s "$tmp" ]; then
        as_root cp "$tmp" "$out"
    fi
    rm -f "$tmp"
}

fetch_tinyxml() {
    [ -f "$tinyxml_dir/tinyxml.h" ] && return 0
    if ! apt-cache showsrc tinyxml 2>/dev/null | grep -q '^Package:'; then
        add_source_entries
        as_root apt-get update -qq
    fi
    local work
    work=$(mktemp -d)
    (cd "$work" && apt-get source -qq --download-only tinyxml >/dev/null 2>&1 &&
        dpkg-source -x ./*.dsc src >/dev/null 2>&1) || { echo "could not fetch the tinyxml sources" >&2; exit 1; }
    mkdir -p "$(dirname "$tinyxml_dir")"
    rm -rf "$tinyxml_dir"
    cp -r "$work/src" "$tinyxml_dir"
    rm -rf "$work"
}

if have_all; then
    fetch_tinyxml
    exit 0
fi

export DEBIAN_FRONTEND=noninteractive
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    as_root dpkg --add-architecture i386
fi
add_source_entries
as_root apt-get update -qq
as_root apt-get install -y -qq --no-install-recommends "${packages[@]}" >/dev/null

# TinyXML is compiled by our own build for the cross target (with Debian's patches applied);
# only its sources are fetched here.
fetch_tinyxml
