#!/usr/bin/env bash
# Runs every fuzz target (or those of the corpora named) for a bounded time each, from its seed
# corpus, as many at once as there are cores: each target has a core of its own for its whole
# time, as when they ran one after the other. A target fuzz_<name>_software shares fuzz_<name>'s
# seeds. Fails on any finding.
# Usage: run.sh <fuzz build folder> [seconds per target [corpus name...]]
set -euo pipefail

build=$1
seconds=${2:-30}
names=("${@:3}")
source=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$build/fuzz-artifacts" "$build/fuzz-logs"

# run_target <target> <seeds>: its log in fuzz-logs/<target>.log, its exit status beside it.
run_target() {
    local target=$1 seeds=$2
    # New inputs go to the build folder; the seeds stay as they are.
    local found="$build/fuzz-corpus/$target" log="$build/fuzz-logs/$target.log"
    mkdir -p "$found"
    local status=0
    "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$build/fuzz-artifacts/$target-" "$found" "$seeds" >"$log" 2>&1 ||
        status=$?
    echo "$status" >"$log.status"
}

targets=()
running=0
for seeds in "$source"/corpus/*/; do
    name=$(basename "$seeds")
    if [ ${#names[@]} -gt 0 ] && [[ " ${names[*]} " != *" $name "* ]]; then
        continue
    fi
    for target in "fuzz_$name" "fuzz_${name}_software"; do
        [ -x "$build/fuzz/$target" ] || continue
        if [ "$running" -ge "$(nproc)" ]; then
            wait -n
            running=$((running - 1))
        fi
        rm -f "$build/fuzz-logs/$target.log.status"
        run_target "$target" "$seeds" &
        running=$((running + 1))
        targets+=("$target")
    done
done
wait

passed=0
failed=0
for target in "${targets[@]}"; do
    log="$build/fuzz-logs/$target.log"
    if [ "$(cat "$log.status" 2>/dev/null)" = 0 ]; then
        echo "$target: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log")"
        passed=$((passed + 1))
    else
        echo "$target: FAILED (input in $build/fuzz-artifacts/)"
        tail -n 60 "$log"
        failed=$((failed + 1))
    fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -gt 0 ] && exit 1
[ "$passed" -gt 0 ] || { echo "fuzz: no target ran" >&2; exit 1; }
