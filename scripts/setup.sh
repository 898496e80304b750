#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the tools need; quick when all are there.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git
  libbox2d-dev libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libsdl2-ttf-dev libx11-dev
  nlohmann-json3-dev libssl-dev libcurl4-openssl-dev libc-ares-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
  xvfb xauth xdotool imagemagick tiled libmcrypt-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  clang-format clang-tidy clang libclang-rt-dev
  libcpp-httplib-dev chromium libjs-chart.js python3 libcli11-dev
  dpkg-dev file lintian desktop-file-utils appstream help2man man-db
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "snapdoll needs these packages: sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
