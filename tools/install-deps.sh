#!/usr/bin/env bash
# Installs, as root on Debian 12, whatever the build, the program and the tests need and is missing.
set -euo pipefail
packages=(
  cmake ninja-build g++ libgtest-dev googletest
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev qt6-tools-dev qt6-l10n-tools qt6-httpserver-dev
  libqt6svg6 qt6-translations-l10n
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-plugins-ugly
  gstreamer1.0-libav gstreamer1.0-alsa gstreamer1.0-pulseaudio gstreamer1.0-tools
  pulseaudio pulseaudio-utils alsa-utils libgif-dev libcurl4-openssl-dev
  libsndfile1-dev libasound2-dev libpulse-dev fonts-dejavu fonts-comic-neue fonts-liberation2 fonts-nanum
  fonts-comfortaa fonts-noto-cjk
  xvfb xauth imagemagick x11-apps xdotool kdegames-card-data-kf5 espeak-ng sox
  appstream desktop-file-utils
  clang libfuzzer-14-dev
  qt6-websockets-dev libqt6sql6-sqlite libqt6sql6-psql libsodium-dev postgresql
  libjpeg62-turbo-dev openssl
)
quiet=(fluidsynth libfluidsynth-dev timgm6mb-soundfont lame)

missing=()
for p in "${packages[@]}" "${quiet[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Run this script as root (or with sudo) to install them." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y "${packages[@]}"
apt-get install -y --no-install-recommends "${quiet[@]}"
