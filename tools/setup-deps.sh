#!/usr/bin/env bash
# Installs the Debian packages the game, its asset generator and its tests need.
# Only asks apt when something is missing, so repeated runs cost nothing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config ccache
  libglfw3-dev libglew-dev libimgui-dev libstb-dev libglm-dev libassimp-dev
  libfreetype-dev libinih-dev libbullet-dev libsquish-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth libgl1-mesa-dri xdotool libx11-dev x11-utils gdb
  desktop-file-utils appstream dpkg-dev file lintian man-db
  fonts-dejavu-core fonts-leckerli-one
  libopenal-dev libsndfile1-dev sox
  locales
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing missing packages: ${missing[*]}"
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
