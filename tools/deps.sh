#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Pagewheel need,
# where they are missing. Says nothing when everything is there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-webengine-dev qt6-multimedia-dev libqt6svg6 libx11-dev libxfixes-dev libgl-dev
  gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-alsa
  libgtest-dev libbenchmark-dev
  xvfb x11-utils xdotool xclip imagemagick desktop-file-utils xscreensaver util-linux openbox marco
  dbus-daemon
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
  mate-screensaver libglib2.0-bin python3-gi gir1.2-atspi-2.0 at-spi2-core
  fonts-liberation2 python3.11-doc
  dpkg-dev file lintian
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
echo "Installing the Debian packages Pagewheel needs (the first time only, a few minutes):"
echo "  ${missing[*]}"
# apt's own chatter goes to a log, shown only when the install fails.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { "${sudo[@]}" apt-get update -qq &&
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"; } \
  >"$log" 2>&1; then
  cat "$log" >&2
  echo "deps.sh: installing the packages failed (apt's output is above)" >&2
  exit 1
fi
