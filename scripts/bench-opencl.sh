#!/usr/bin/env bash
# Both effects on the host's OpenCL queue beside their CPU path: each case timed by
# `ofxhost bench` on the CPU (on THREADS threads) and with `--gpu opencl` (the frame kept on
# the device), with the Linux host and, right after each, with the Windows host under wine,
# whose opencl.dll forwards to the system's OpenCL. Prints one markdown table: milliseconds per
# frame (median) and the bytes the effect moved between host and device per frame.
# With pocl the "device" is this machine's processor: the figures show that the kernels run
# and move nothing, not what a graphics card would make of them.
# Usage: scripts/bench-opencl.sh [frames] (after scripts/build-all.sh)
# Environment: SIZE (default 3840x2160), DEPTH (float), THREADS (2), CASES (a regular
# expression over the case names), WINE (0 skips Windows), CL_DEVICE (0).
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-12}
size=${SIZE:-3840x2160}
depth=${DEPTH:-float}
threads=${THREADS:-2}
case_filter=${CASES:-.}
use_wine=${WINE:-1}
device=${CL_DEVICE:-0}

linux_host=build/linux/bin/ofxhost
windows_host=build/windows/bin/ofxhost.exe
for f in "$linux_host" build/linux/bundles/VeyraScope.ofx.bundle; do
  [ -e "$f" ] || { echo "bench-opencl: missing '$f': run scripts/build-all.sh first" >&2; exit 1; }
done

if [ "$use_wine" != 0 ]; then
  [ -e "$windows_host" ] || { echo "bench-opencl: missing '$windows_host'" >&2; exit 1; }
  prefix=$(mktemp -d "${TMPDIR:-/tmp}/tessaro-bench-opencl.XXXXXX")
  trap 'tests/windows/wine-prefix.sh cleanup "$prefix"; rm -rf "$prefix"' EXIT
  tests/windows/wine-prefix.sh setup "$prefix"
  export WINEPREFIX=$prefix WINEDEBUG=-all
fi

# name|plug-in|settings
cases=(
  "scope mode 0 false colour|VeyraScope|--set scopeMode=0"
  "scope mode 1 stop zones|VeyraScope|--set scopeMode=1"
  "scope mode 5 histogram|VeyraScope|--set scopeMode=5"
  "scope mode 6 on DaVinci Intermediate|VeyraScope|--set scopeMode=6 --set inputSignal=1"
  "scope mode 6 on PQ|VeyraScope|--set scopeMode=6 --set inputSignal=9"
  "bars default|VeyraBars|"
  "bars full|VeyraBars|--set offsetX=0.1 --set offsetY=-0.07 --set cornerRound=0.6 --set hairlineBorder=1 --set guideOverlay=1"
)

# Prints "ms moved" from one bench run's output ("-" where it was not measured).
figures() {
  awk -F': ' '/^median_ms/{ms=$2} /^effect_bytes_moved_per_frame/{m=$2}
              END{if (m == "") m = "-"; printf "%.1f %s", ms, m}'
}

# Runs one bench on Linux and, under wine, on Windows; prints "linux-figures|windows-figures".
both() {
  local plugin=$1
  shift
  local linux windows="- -"
  linux=$("$linux_host" bench "build/linux/bundles/$plugin.ofx.bundle" "$@" | figures)
  if [ "$use_wine" != 0 ]; then
    local bundle_w
    bundle_w=$(tests/windows/wine-path.sh "$prefix" "build/windows/bundles/$plugin.ofx.bundle")
    # The counting library is what wine loads only when told to prefer the file.
    windows=$(WINE_DLL_OVERRIDES=opencl=n,b tests/windows/wine-run.sh "$prefix" "$windows_host" bench "$bundle_w" "$@" \
      </dev/null | tr -d '\r' | figures)
  fi
  echo "$linux|$windows"
}

width=${size%x*} height=${size#*x}
echo "| case | Linux CPU ms | Linux OpenCL ms | Linux bytes moved | Windows CPU ms | Windows OpenCL ms | Windows bytes moved |"
echo "|---|---|---|---|---|---|---|"
for entry in "${cases[@]}"; do
  IFS='|' read -r name plugin settings <<<"$entry"
  [[ $name =~ $case_filter ]] || continue
  # shellcheck disable=SC2206
  options=(--width "$width" --height "$height" --depth "$depth" --frames "$frames" --threads "$threads" $settings)
  IFS='|' read -r cpu_linux cpu_windows <<<"$(both "$plugin" "${options[@]}")"
  IFS='|' read -r gpu_linux gpu_windows <<<"$(both "$plugin" "${options[@]}" --gpu opencl --cl-device "$device")"
  read -r lcpu _ <<<"$cpu_linux"
  read -r wcpu _ <<<"$cpu_windows"
  read -r lgpu lmoved <<<"$gpu_linux"
  read -r wgpu wmoved <<<"$gpu_windows"
  echo "| $name | $lcpu | $lgpu | $lmoved | $wcpu | $wgpu | $wmoved |"
done
