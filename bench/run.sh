#!/usr/bin/env bash
# Runs the benchmark programs given and prints one table of every figure against its goal.
set -euo pipefail

export QT_QPA_PLATFORM=offscreen
# No session bus: a Qt program on X would autolaunch a dbus-daemon that outlives it.
export DBUS_SESSION_BUS_ADDRESS=disabled:
figures=$(mktemp)
trap 'rm -f "$figures"' EXIT

for program in "$@"; do
    "$program" --figures="$figures"
done

echo
awk -F'\t' '
    { title[NR] = $1; value[NR] = $2; goal[NR] = $3; result[NR] = $4; detail[NR] = $5
      if (length($1) > width) width = length($1) }
    END {
        line = sprintf("%-" width "s  %7s  %8s  %-6s  %s", "Figure", "Ratio", "Goal", "Result", "Measured vs floor")
        print line; gsub(/./, "-", line); print line
        for (i = 1; i <= NR; ++i) {
            if (result[i] == "MISS") ++missed
            printf "%-" width "s  %7s  %8s  %-6s  %s\n", title[i], value[i] "x", "<= " goal[i] "x", result[i], detail[i]
        }
        printf "\n%d figures, %d missed\n", NR, missed + 0
    }' "$figures"
