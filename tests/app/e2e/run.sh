#!/usr/bin/env bash
# End to end on a real X server: starts the program on its own Xvfb display with the example data,
# checks that the frame view opened beside it without taking the focus and that F3 hides and shows
# it, types into the aperture box and presses Close with real X events, and checks the settings
# file that closing wrote. Leaves screenshots of the window and of both windows in the output
# folder.
# Usage: run.sh <skyframe executable> <folder of the example data files> <output folder>
set -euo pipefail

program=$(realpath "$1")
data=$2
out=$3

fail() {
    echo "e2e: $*" >&2
    exit 1
}

# shellcheck source=../../tools/xvfb-display.sh
. "$(dirname "$0")/../../../tools/xvfb-display.sh"
require Xvfb xdotool import
start_display 1280x800

mkdir -p "$work/run" "$work/config" "$out"
cp "$data/sensordata.txt" "$data/objdata.txt" "$data/optidata.txt" "$work/run/"
settings="$work/config/skyframe/skycalcs.INI"
(cd "$work/run" && XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb exec "$program") \
    >"$work/program.log" 2>&1 &
app=$!
pids+=("$app")

# Waits until the program has ended, at most $1 tenths of a second.
ended() {
    for _ in $(seq "$1"); do
        kill -0 "$app" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

# On a failure, the screen and the program's output tell what happened.
trouble() {
    import -window root "$out/e2e-failure.png" 2>/dev/null || true
    cat "$work/program.log" >&2
    fail "$@"
}

window=
for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name '^Skyframe Settings$' 2>/dev/null | sed -n 1p) || true
    [ -n "$window" ] && break
    kill -0 "$app" 2>/dev/null || trouble "the program ended before its window appeared"
    sleep 0.1
done
[ -n "$window" ] || trouble "the settings window did not appear"
title=$(xdotool getwindowname "$window")
[ "$title" = "Skyframe Settings" ] || trouble "the window's title is \"$title\""

# Waits until the number of visible windows titled "Skyframe Frame" is $1.
frames() {
    for _ in $(seq 100); do
        [ "$(xdotool search --onlyvisible --name '^Skyframe Frame$' 2>/dev/null | wc -l)" = "$1" ] &&
            return 0
        sleep 0.1
    done
    return 1
}

# The frame view opens beside the settings window at the first start, and the keyboard stays
# with the settings window.
frames 1 || trouble "the frame view did not open"
sleep 0.5
[ "$(xdotool getwindowfocus)" = "$window" ] || trouble "the frame view took the focus"
import -window root "$out/e2e-windows.png" || trouble "no screenshot of the two windows"
xdotool key --window "$window" F3
frames 0 || trouble "F3 did not hide the frame view"
xdotool key --window "$window" F3
frames 1 || trouble "F3 did not show the frame view again"

# The aperture box Edit1 lies at 311,49 (49 x 22) in the window's client area.
xdotool mousemove --sync --window "$window" 335 60 click 1
sleep 0.3
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 50 100
sleep 0.5
import -window "$window" "$out/e2e-window.png" || trouble "no screenshot of the window"

# Close (BitBtn1) at 556,168 (61 x 24): closing saves the settings, the "Save" box being ticked.
xdotool mousemove --sync --window "$window" 586 180 click 1
ended 100 || trouble "the program did not end after Close"
wait "$app" || trouble "the program failed"
pids=("${pids[@]:0:1}")

[ -f "$settings" ] || trouble "no settings file was written"
tr -d '\r' <"$settings" | awk '
    /^\[/ { section = $0 }
    section == "[Diameter]" && $0 == "Contents=100" { found = 1 }
    END { exit !found }' || { cat "$settings" >&2; fail "the settings file lacks [Diameter] Contents=100"; }
echo "e2e: the frame view opened beside and F3 toggled it; typed 100 into the aperture box, closed," \
    "and found it saved; screenshots $out/e2e-window.png, $out/e2e-windows.png"
