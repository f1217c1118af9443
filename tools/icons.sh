#!/usr/bin/env bash
# Renders the program's icon, resources/icons/skyframe.svg, into the PNG sizes that desktops and
# the program's windows take (resources/icons/hicolor/<size>/apps/skyframe.png). The PNGs are
# kept in the repository, so building needs no SVG renderer; run this after changing the SVG.
# Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail

icons=$(dirname -- "$(readlink -f -- "$0")")/../resources/icons
command -v rsvg-convert >/dev/null || { echo "icons.sh: rsvg-convert is missing (librsvg2-bin)" >&2; exit 1; }
for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "$icons/hicolor/${size}x${size}/apps"
    rsvg-convert --width "$size" --height "$size" --format png \
        --output "$icons/hicolor/${size}x${size}/apps/skyframe.png" "$icons/skyframe.svg"
done
