#!/bin/sh
# The package as a distribution sees it: the desktop entry and the AppStream metainfo validate,
# the man page renders without a warning and names the focus key, and lintian finds no error and
# no warning in the .deb but the placeholder maintainer address, which whoever publishes the
# package replaces.
# Usage: packaging.sh <source folder> <build folder>
set -eu
source=$1
build=$2
. "$(dirname "$0")/scratch.sh"
for tool in desktop-file-validate appstreamcli lintian cpack man; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/deps.sh test installs it)"
done

out=$(desktop-file-validate "$source/packaging/skyframe.desktop" 2>&1) || fail "desktop entry: $out"
[ -z "$out" ] || fail "desktop entry: $out"
appstreamcli validate --no-net "$source"/packaging/*.metainfo.xml >"$work/appstream" 2>&1 ||
    { cat "$work/appstream" >&2; fail "metainfo does not validate"; }
out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$source/packaging/skyframe.1" 2>&1 >/dev/null)
[ -z "$out" ] || fail "man page: $out"
# The man page names the key that takes the keyboard to the frame view and back.
grep -A 1 -x '\.B F6' "$source/packaging/skyframe.1" |
    grep -q 'focus between the settings window and the frame view' || fail "man page: no F6 key"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
lintian "$work"/skyframe_*.deb >"$work/lintian" 2>/dev/null || true
placeholder=$(grep -c 'bogus-mail-host.* skyframe@localhost' "$work/lintian" || true)
others=$(grep -E '^[EW]: ' "$work/lintian" | grep -v 'bogus-mail-host.* skyframe@localhost' || true)
[ -z "$others" ] || fail "lintian: $others"
[ "$placeholder" -le 2 ] || fail "lintian: $(cat "$work/lintian")"
echo "packaging: all checks passed"
