#!/usr/bin/env bash
# Runs every fuzz target (or the ones named) for a bounded time, from its seed corpus; fails on
# any finding.
# Usage: run.sh <fuzz build folder> [seconds per target [target name...]]
set -euo pipefail

build=$1
seconds=${2:-30}
names=("${@:3}")
source=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$build/fuzz-artifacts" "$build/fuzz-logs"

passed=0
failed=0
for seeds in "$source"/corpus/*/; do
    name=$(basename "$seeds")
    if [ ${#names[@]} -gt 0 ] && [[ " ${names[*]} " != *" $name "* ]]; then
        continue
    fi
    # New inputs go to the build folder; the seeds stay as they are.
    found="$build/fuzz-corpus/$name"
    log="$build/fuzz-logs/$name.log"
    mkdir -p "$found"
    if "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$build/fuzz-artifacts/$name-" "$found" "$seeds" >"$log" 2>&1; then
        echo "fuzz_$name: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log")"
        passed=$((passed + 1))
    else
        echo "fuzz_$name: FAILED (input in $build/fuzz-artifacts/)"
        tail -n 60 "$log"
        failed=$((failed + 1))
    fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
