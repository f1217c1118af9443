#!/usr/bin/env bash
# Runs a test program on an X display of its own, an Xvfb screen of SIZE that is stopped when the
# program ends. Xvfb picks its free display itself, so tests run side by side never race for one,
# and it does not reset between clients (the display check before the program's start is one).
# Usage: x11.sh <WIDTHxHEIGHT> <test program> [test function...]
set -euo pipefail
fail() {
    echo "x11: $*" >&2
    exit 1
}
# shellcheck source=../tools/xvfb-display.sh
. "$(dirname "$0")/../tools/xvfb-display.sh"
require Xvfb
start_display "$1"
shift
"$@"
