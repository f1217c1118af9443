#!/usr/bin/env bash
# Installs the Debian packages that building (run) or testing (test) needs and that are missing;
# cross-arm64 and cross-armhf add what cross-building for that architecture and running its tests
# under qemu-user need: the cross compiler and the architecture's libraries beside the machine's
# own (Debian's multiarch). Uses sudo when not run as root; where there is no sudo (Debian
# installed with a root password) it says how to run it as root with su instead. Under pipefail a
# reader that stops early (grep -q, head) would kill its writer now and then: each command's
# output is taken whole first.
set -euo pipefail

mode=${1:-run}
# dpkg-dev: dpkg-shlibdeps finds the .deb's library dependencies when cpack makes it.
packages=(cmake g++ make pkg-config qt6-base-dev libxcb1-dev libnova-dev fonts-liberation
          libmpfr-dev dpkg-dev)
case "$mode" in
run) ;;
test)
    packages+=(xvfb xauth xdotool x11-apps locales libbenchmark-dev clang-14 libclang-rt-14-dev
               imagemagick lintian appstream desktop-file-utils man-db dpkg-dev weston
               qt6-wayland adwaita-qt6 stellarium-data)
    ;;
cross-arm64 | cross-armhf)
    arch=${mode#cross-}
    packages+=(qemu-user dpkg-dev locales "crossbuild-essential-$arch" "qt6-base-dev:$arch"
               "libxcb1-dev:$arch" "libmpfr-dev:$arch" "libgmp-dev:$arch" "libnova-dev:$arch"
               "libbenchmark-dev:$arch" "adwaita-qt6:$arch" stellarium-data)
    ;;
*)
    echo "usage: $0 [run|test|cross-arm64|cross-armhf]" >&2
    exit 2
    ;;
esac

# Runs a command as root, or stops before the first one with the su command that runs the whole
# script as root.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        script=$0
        [[ $script == /* ]] || script=$PWD/$script
        echo "$0: sudo is not installed; run it as root instead: su -c '$script $mode'" >&2
        exit 1
    fi
}

if [ -n "${arch:-}" ] && ! grep -qx "$arch" <<<"$(dpkg --print-foreign-architectures)"; then
    as_root dpkg --add-architecture "$arch"
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null) || true
    [[ $status == *'ok installed' ]] || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    as_root apt-get update -qq
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
fi

# The tests check the number texts under a decimal comma; the C library needs that locale built
# (again after another architecture's C library came in: its locales trigger drops it).
if [ "$mode" != run ] && ! grep -qix 'de_DE\.utf-\?8' <<<"$(locale -a 2>/dev/null)"; then
    as_root localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
