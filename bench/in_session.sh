# Sourced by the bench scripts that run programs under Wine: bench_in_session BUILD_DIR SCRIPT ARGS...
# runs the script again inside a Wine session of the build tree (tools/wine-session.sh), once; inside
# the session it returns and the script goes on. Needs root set.
bench_in_session() {
    local build_dir=$1
    shift
    [ -n "${ZEM8_BENCH_INSIDE_SESSION:-}" ] && return 0
    ZEM8_BENCH_INSIDE_SESSION=1 exec "$root/tools/wine-session.sh" "$build_dir" "$@"
}
