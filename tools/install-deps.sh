#!/usr/bin/env bash
# Installs the Debian 12 packages the game and its tests need (as root, or through sudo).
set -euo pipefail
PACKAGES=(cmake ninja-build g++ pkg-config libgtest-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev xvfb xauth libgl1-mesa-dri libgles-dev libegl-dev
  fonts-noto-cjk fontconfig nlohmann-json3-dev libglm-dev libstb-dev python3)
WEB_PACKAGES=(emscripten node-acorn nodejs chromium python3-fonttools)
if [ "${1:-}" = "--hardening" ]; then
  PACKAGES+=(clang clang-format libclang-rt-14-dev g++-aarch64-linux-gnu qemu-user "${WEB_PACKAGES[@]}")
fi
if [ "${1:-}" = "--web" ]; then
  PACKAGES+=("${WEB_PACKAGES[@]}")
fi
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq "${missing[@]}"
