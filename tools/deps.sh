#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Pagewheel need,
# where they are missing. Says nothing when everything is there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-webengine-dev qt6-multimedia-dev libqt6svg6 libx11-dev libxfixes-dev libgl-dev
  gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-alsa
  libgtest-dev libbenchmark-dev
  xvfb x11-utils xdotool imagemagick desktop-file-utils xscreensaver util-linux
  fonts-liberation2
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
echo "Installing Debian packages: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
