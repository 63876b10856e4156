#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the sample run need.
set -euo pipefail
packages=(
    g++ clang lld ccache cmake ninja-build pkg-config python3
    libsdl2-dev libopenal-dev libenet-dev libsodium-dev zlib1g-dev libdeflate-dev libpixman-1-dev libfreetype-dev fonts-dejavu-core fonts-wqy-microhei
    libgtest-dev libgmock-dev libbenchmark-dev libclang-rt-14-dev
    libegl-mesa0 libgl1-mesa-dri libglu1-mesa
    xvfb xauth xfonts-base x11-apps xdotool imagemagick python3-tk
    qt6-base-dev fonts-liberation2
    libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
)
missing=()
for p in "${packages[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
