#!/usr/bin/env bash
# Makes the README's picture of the two windows: the program on its own Xvfb display with the
# example data, Jupiter tonight through an 8-inch f/10 Schmidt-Cassegrain on a Canon EOS 350D from
# Berlin, the frame view beside the settings window.
# Usage: tools/screenshot.sh <skyframe executable> [output PNG, default docs/frame-view.png]
set -euo pipefail

program=$(realpath "$1")
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${2:-$root/docs/frame-view.png}")

fail() {
    echo "screenshot: $*" >&2
    exit 1
}
# shellcheck source=xvfb-display.sh
. "$root/tools/xvfb-display.sh"
require Xvfb import
start_display 1200x640

mkdir -p "$work/run" "$work/config/skyframe"
cp "$root/data/sensordata.txt" "$root/data/objdata.txt" "$root/data/optidata.txt" "$work/run/"
# Jupiter (item 6 of the size guide) at the guide's size, the Celestron C8 (item 12), the first
# camera; the frame view beside, taller than at the first start, with Berlin as its place.
printf '[Form]\r\nLeft=24\r\nTop=40\r\n[Target]\r\nIndex=6\r\n[Optic]\r\nIndex=12\r\n' \
    >"$work/config/skyframe/skycalcs.INI"
printf '[General]\r\ngeometry=@Rect(658 40 480 560)\r\nplace=52.52 N, 13.40 E, 34 m\r\n' \
    >"$work/config/skyframe/frame.conf"
(cd "$work/run" && XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb exec "$program") \
    >"$work/program.log" 2>&1 &
pids+=($!)

# Both windows open and painted.
sleep 3
mkdir -p "$(dirname "$out")"
import -window root -crop 1134x580+16+32 +repage "$out"
echo "screenshot: $out"
