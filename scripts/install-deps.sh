#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need. Does nothing when they are
# all present already, so it is cheap to call before every build.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libopenimageio-dev openimageio-tools
  g++-mingw-w64-x86-64-posix
  wine wine64
  clang libclang-rt-14-dev
  pngcheck libplist-utils libxml2-utils icoutils
  dpkg-dev file lintian
  rpm rpmlint cpio
  libssl-dev osslsigncode jq
  chromium xvfb xdotool imagemagick
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo -E)
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
