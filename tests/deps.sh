#!/bin/sh
# tools/deps.sh run by a user on a machine without sudo (Debian installed with a root password):
# it stops before installing anything and says how to run it as root with su instead.
# Usage: deps.sh <source folder>
set -eu
source=$1
. "$(dirname "$0")/fixture/scratch.sh"

# A PATH with no sudo, an id of a user and a dpkg-query that knows no package, so that something
# is missing; bash for the script's own line.
bin=$work/bin
mkdir "$bin"
ln -s "$(command -v bash)" "$bin/bash"
printf '#!/bin/sh\necho 1000\n' >"$bin/id"
printf '#!/bin/sh\nexit 1\n' >"$bin/dpkg-query"
chmod +x "$bin/id" "$bin/dpkg-query"

status=0
(cd "$source" && PATH=$bin tools/deps.sh test) >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "exit status $status: $(cat "$work/err")"
[ "$(cat "$work/err")" = "tools/deps.sh: sudo is not installed; run it as root instead: su -c '$source/tools/deps.sh test'" ] ||
    fail "said: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "printed: $(cat "$work/out")"
echo "deps: all checks passed"
