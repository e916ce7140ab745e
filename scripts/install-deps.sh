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
  opencl-c-headers ocl-icd-opencl-dev pocl-opencl-icd clinfo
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

# Another package run (unattended upgrades at boot, a second terminal) can hold apt's and
# dpkg's locks for minutes; wait for it up to ten minutes instead of failing at once. apt-get
# waits for dpkg's lock itself (DPkg::Lock::Timeout); a lock it does not wait for (apt 2.6 does
# not for the package lists' lock that `update` takes) is retried here until the same deadline.
wait_seconds=600
said_waiting=0

# Whether another process holds one of those locks (fcntl locks, listed in /proc/locks).
lock_held() {
  local file inode
  for file in /var/lib/dpkg/lock-frontend /var/lib/apt/lists/lock; do
    inode=$(stat -c %i "$file" 2>/dev/null) || continue
    grep -q ":$inode " /proc/locks 2>/dev/null && return 0
  done
  return 1
}

# apt-get with that wait. Its errors are shown as they are, except a lock still held at the
# deadline, which is one line.
apt_get() {
  local errors status refused_by_lock deadline=$((SECONDS + wait_seconds))
  errors=$(mktemp)
  if [ "$said_waiting" -eq 0 ] && lock_held; then
    echo "install-deps: another apt or dpkg is running; waiting up to ten minutes for it to finish"
    said_waiting=1
  fi
  while :; do
    status=0
    "${as_root[@]}" apt-get -o DPkg::Lock::Timeout="$wait_seconds" "$@" 2>"$errors" || status=$?
    refused_by_lock=0
    if [ "$status" -ne 0 ] && { grep -q 'Could not get lock' "$errors" || lock_held; }; then
      refused_by_lock=1
    fi
    if [ "$refused_by_lock" -eq 0 ] || [ "$SECONDS" -ge "$deadline" ]; then break; fi
    sleep 5
  done
  if [ "$refused_by_lock" -eq 1 ]; then
    echo "install-deps: the package manager stayed busy for ten minutes (another apt or dpkg is running); try again when it has finished" >&2
  else
    cat "$errors" >&2
  fi
  rm -f "$errors"
  return "$status"
}

apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
