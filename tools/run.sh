#!/usr/bin/env bash
# Starts the most complete program built so far inside a Wine session of the build tree.
# Usage: run.sh BUILD_DIR
set -euo pipefail
build_dir=${1:?usage: run.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
# The program reads its device database from its current folder: ship the sample, enciphered.
"$here/wine-session.sh" "$build_dir" "$here/dbcrypt/make-db.sh" "$build_dir"
echo "The application is not built yet; running the test programs as the end-to-end check so far."
exec "$here/wine-session.sh" "$build_dir" ctest --test-dir "$build_dir" --output-on-failure
