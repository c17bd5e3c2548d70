#!/usr/bin/env bash
# Builds compare_expr.cpp natively with the product's compiler family and optimisation flags, our
# expression engine compiled in, and runs it. Optional: skipped (exit 0) when muparser's development
# package is not installed. Usage: bench/native/compare_expr.sh [WORK_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
if [ ! -f /usr/include/muParser.h ]; then
    echo "compare_expr: muparser is not installed (Debian package libmuparser-dev); skipped"
    exit 0
fi
work=${1:-$(mktemp -d)}
mkdir -p "$work"
# The flags of the product's RelWithDebInfo build and of the expr library.
flags=(-std=c++20 -O2 -g -DNDEBUG -fmath-errno -fno-fast-math)
mapfile -t sources < <(find "$root/expr/src" -name '*.cpp' | sort)
g++ "${flags[@]}" -I"$root" "${sources[@]}" "$here/compare_expr.cpp" \
    -lmuparser -o "$work/compare_expr"
"$work/compare_expr"
