#!/bin/sh
# The package as a distribution sees it: the desktop entry and the AppStream metainfo validate,
# the man page renders without a warning and names the focus key, and lintian finds no error and
# no warning in the .deb but the placeholder maintainer address, which whoever publishes the
# package replaces. The package, the program, the man page, the metainfo and the changelog all
# give the project's version and release date.
# Usage: packaging.sh <source folder> <build folder> <version> <release date, YYYY-MM-DD>
set -eu
source=$1
build=$2
version=$3
released=$4
. "$(dirname "$0")/../fixture/scratch.sh"
for tool in desktop-file-validate appstreamcli lintian cpack man dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/deps.sh test installs it)"
done

out=$(desktop-file-validate "$source/packaging/skyframe.desktop" 2>&1) || fail "desktop entry: $out"
[ -z "$out" ] || fail "desktop entry: $out"
appstreamcli validate --no-net "$build"/*.metainfo.xml >"$work/appstream" 2>&1 ||
    { cat "$work/appstream" >&2; fail "metainfo does not validate"; }
out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$build/skyframe.1" 2>&1 >/dev/null)
[ -z "$out" ] || fail "man page: $out"
# The man page names the key that takes the keyboard to the frame view and back.
grep -A 1 -x '\.B F6' "$build/skyframe.1" |
    grep -q 'focus between the settings window and the frame view' || fail "man page: no F6 key"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
lintian "$work"/skyframe_*.deb >"$work/lintian" 2>/dev/null || true
placeholder=$(grep -c 'bogus-mail-host.* skyframe@localhost' "$work/lintian" || true)
others=$(grep -E '^[EW]: ' "$work/lintian" | grep -v 'bogus-mail-host.* skyframe@localhost' || true)
[ -z "$others" ] || fail "lintian: $others"
[ "$placeholder" -le 2 ] || fail "lintian: $(cat "$work/lintian")"

# One version and one date everywhere, as installed.
deb=$(echo "$work"/skyframe_*.deb)
root="$work/root"
dpkg-deb -x "$deb" "$root"
agree() { # what, found, expected
    [ "$2" = "$3" ] || fail "$1 says '$2', not '$3'"
}
agree "the package" "$(dpkg-deb -f "$deb" Version)" "$version"
agree "skyframe --version" "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    "$root/usr/bin/skyframe" --version)" "skyframe $version"
agree "the man page" "$(zcat "$root/usr/share/man/man1/skyframe.1.gz" | sed -n 's/^\.TH //p')" \
    "SKYFRAME 1 \"$(LC_ALL=C date -u -d "$released" '+%B %Y')\" \"skyframe $version\" \"User Commands\""
agree "the metainfo" "$(sed -n 's/^ *<release \(.*\)\/>$/\1/p' \
    "$root"/usr/share/metainfo/*.metainfo.xml)" "version=\"$version\" date=\"$released\""
changelog="$root/usr/share/doc/skyframe/changelog.gz"
agree "the changelog's entry" "$(zcat "$changelog" | head -n 1 | cut -d ' ' -f 1,2)" \
    "skyframe ($version)"
agree "the changelog's date" "$(LC_ALL=C date -u -d "$(zcat "$changelog" |
    sed -n 's/^ -- .*>  //p' | head -n 1)" '+%F')" "$released"

# Each library once in Depends, the Qt widgets among them.
names=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
twice=$(echo "$names" | sort | uniq -d)
[ -z "$twice" ] || fail "Depends lists more than once: $twice"
echo "$names" | grep -qx libqt6widgets6 || fail "Depends lacks libqt6widgets6"

# The frame view and its keys, its file and every option of the usage, described wherever the
# program is.
usage=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/skyframe" --help)
manual=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$root/usr/share/man/man1/skyframe.1.gz")
for document in usage manual; do
    eval "text=\$$document"
    for word in "frame view" F3 F6 frame.conf; do
        echo "$text" | tr '\n' ' ' | grep -q "$word" || fail "the $document does not tell of $word"
    done
done
for option in $(echo "$usage" | grep -oE '^ +-[^ ]+(, --[a-z-]+)?' | tr -d ','); do
    echo "$manual" | grep -q -- "^ *$option\b" || echo "$manual" | grep -q -- ", $option\b" ||
        fail "the man page does not describe $option"
done
for field in "$(dpkg-deb -f "$deb" Description)" \
             "$(cat "$root"/usr/share/metainfo/*.metainfo.xml)"; do
    echo "$field" | tr '\n' ' ' | grep -q "frame view" ||
        fail "no word of the frame view in: $field"
done
grep -qx 'StartupNotify=true' "$root/usr/share/applications/skyframe.desktop" ||
    fail "the desktop entry does not announce the start"
echo "packaging: all checks passed"
