# Sourced by the scripts that run the program on an X display of their own; they define fail()
# first. Gives `work`, a temporary folder removed on exit; `pids`, the processes stopped on exit
# (Xvfb first); require TOOL..., which fails when a tool is missing; and start_display SIZE, which
# starts Xvfb with a screen of SIZE (1280x800) on a free display and exports DISPLAY.

require() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is missing (tools/deps.sh test installs it)"
    done
}

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

start_display() {
    # Xvfb picks a free display itself and writes its number once it accepts clients. -noreset:
    # a server whose last client leaves would otherwise reset and refuse the next one for a moment
    # (the display check before the program's start is such a client).
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "${1}x24" 3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
    export DISPLAY=":$(head -n 1 "$work/display")"
    # Without a session bus a Qt program starts a dbus-daemon that outlives it.
    export DBUS_SESSION_BUS_ADDRESS=disabled:
}
