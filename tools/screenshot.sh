#!/usr/bin/env bash
# Makes the README's pictures: the program on its own Xvfb display with the example data. The
# scene "jupiter" (the default) shows the two windows, Jupiter tonight through an 8-inch f/10
# Schmidt-Cassegrain on a Canon EOS 350D from Berlin, the frame view beside the settings window;
# "m31" the frame view alone, M31 through a 60/700 refractor on the same camera turned to its best
# angle, with its mosaic over the photograph of the stellarium-data package.
# Usage: tools/screenshot.sh <skyframe executable> [output PNG] [jupiter|m31]
#   (output default: docs/frame-view.png for Jupiter, docs/deep-sky.png for M31)
set -euo pipefail

program=$(realpath "$1")
root=$(cd "$(dirname "$0")/.." && pwd)
scene=${3:-jupiter}
case $scene in
jupiter) out=$(realpath -m "${2:-$root/docs/frame-view.png}") ;;
m31) out=$(realpath -m "${2:-$root/docs/deep-sky.png}") ;;
*)
    echo "screenshot: no scene $scene (jupiter or m31)" >&2
    exit 2
    ;;
esac

fail() {
    echo "screenshot: $*" >&2
    exit 1
}
# shellcheck source=xvfb-display.sh
. "$root/tools/xvfb-display.sh"
require Xvfb import
start_display 1240x960

mkdir -p "$work/run" "$work/config/skyframe"
cp "$root/data/sensordata.txt" "$root/data/objdata.txt" "$root/data/optidata.txt" "$work/run/"
if [ "$scene" = jupiter ]; then
    # Jupiter (item 6 of the size guide) at the guide's size, the Celestron C8 (item 12), the
    # first camera; the frame view beside, with Berlin as its place.
    printf '[Form]\r\nLeft=24\r\nTop=40\r\n[Target]\r\nIndex=6\r\n[Optic]\r\nIndex=12\r\n' \
        >"$work/config/skyframe/skycalcs.INI"
    printf '[General]\r\ngeometry=@Rect(658 40 480 560)\r\nplace=52.52 N, 13.40 E, 34 m\r\n' \
        >"$work/config/skyframe/frame.conf"
    crop=1134x580+16+32
else
    # M31 (item 43), the 60/700 refractor (item 0), the first camera; the view large, at 103°,
    # with Berlin as its place.
    printf '[Form]\r\nLeft=24\r\nTop=40\r\n[Target]\r\nIndex=43\r\n[Optic]\r\nIndex=0\r\n' \
        >"$work/config/skyframe/skycalcs.INI"
    printf '[General]\r\ngeometry=@Rect(560 20 660 920)\r\ncameraAngle=103\r\nplace=%s\r\n' \
        '52.52 N, 13.40 E, 34 m' >"$work/config/skyframe/frame.conf"
    crop=660x920+560+20
fi
(cd "$work/run" && XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb exec "$program") \
    >"$work/program.log" 2>&1 &
pids+=($!)

# Both windows open and painted.
sleep 3
mkdir -p "$(dirname "$out")"
import -window root -crop "$crop" +repage "$out"
echo "screenshot: $out"
