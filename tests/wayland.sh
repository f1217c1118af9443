#!/bin/sh
# Runs a test program on Qt's Wayland platform, under a headless compositor of its own that is
# stopped when the program ends.
# Usage: wayland.sh <test program> [test function...]
set -eu
. "$(dirname "$0")/scratch.sh"
command -v weston >/dev/null || fail "weston is missing (tools/deps.sh test installs it)"

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export WAYLAND_DISPLAY=skyframe-test
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 --no-config \
    >"$work/weston.log" 2>&1 &
compositor=$!
trap 'kill "$compositor" 2>/dev/null; wait "$compositor" 2>/dev/null; rm -rf -- "$work"' EXIT
# The compositor is ready once its socket is there.
tries=0
while [ ! -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]; do
    kill -0 "$compositor" 2>/dev/null || { cat "$work/weston.log" >&2; fail "weston did not start"; }
    tries=$((tries + 1))
    [ "$tries" -le 200 ] || { cat "$work/weston.log" >&2; fail "weston opened no socket"; }
    sleep 0.05
done
# Under LeakSanitizer: Qt's Wayland client and Mesa's EGL keep what they allocate until the
# process ends. Their leaks join those already suppressed; the full stacks name the libraries.
given=$(echo "${LSAN_OPTIONS:-}" | sed -n 's/^\(.*:\)\{0,1\}suppressions=\([^:]*\).*/\2/p')
{
    [ -z "$given" ] || cat "$given"
    printf 'leak:%s\n' libQt6WaylandClient.so libEGL_mesa.so
} >"$work/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/lsan.supp"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"
QT_QPA_PLATFORM=wayland "$@"
