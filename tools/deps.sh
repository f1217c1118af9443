#!/usr/bin/env bash
# Installs the Debian packages that building (run) or testing (test) needs and that are missing.
# Uses sudo when not run as root.
set -euo pipefail

mode=${1:-run}
packages=(cmake g++ make pkg-config qt6-base-dev libxcb1-dev libnova-dev fonts-liberation)
if [ "$mode" = test ]; then
    packages+=(xvfb xauth xdotool x11-apps locales libbenchmark-dev clang-14 libclang-rt-14-dev
               imagemagick lintian appstream desktop-file-utils man-db dpkg-dev weston
               qt6-wayland adwaita-qt6 stellarium-data)
fi

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
fi

# The tests check the number texts under a decimal comma; the C library needs that locale built.
if [ "$mode" = test ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    "${sudo[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
