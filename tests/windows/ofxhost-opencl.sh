#!/usr/bin/env bash
# The Windows host's OpenCL edges under wine, whose opencl.dll forwards to the system's OpenCL
# (pocl here), with the Win64 OpenCL test plug-in:
#   no-library  with opencl.dll disabled, --gpu opencl fails in one line naming the missing
#               library, and the CPU path renders the bytes the Linux host renders
#   bench       bench --gpu opencl counts what the effect moved through the counting library,
#               which wine loads only when told to prefer the file (opencl=n,b): 0 bytes with a
#               kernel, the frame both ways through host memory; by default it says it did not
#               measure instead of printing a figure
# Usage: ofxhost-opencl.sh <case> <linux-ofxhost> <linux-bundle> <windows-ofxhost.exe> <win64-bundle>
#        <wine-prefix> <work-dir>
set -euo pipefail
here=$(dirname "$0")
case_name=$1 linux_host=$2 linux_bundle=$3 win_host=$4 win_bundle=$5 prefix=$6 work=$7
rm -rf "$work"
mkdir -p "$work"
export WINEPREFIX=$prefix WINEDEBUG=-all
windows_path() { "$here/wine-path.sh" "$prefix" "$1"; }
win_bundle_w=$(windows_path "$win_bundle")
fail() { echo "ofxhost-opencl: $case_name: $*" >&2; exit 1; }

# Runs the Windows host with the given dll overrides; output in $work/<name>.out and .err.
run_windows() {
  local name=$1 overrides=$2
  shift 2
  local status=0
  WINE_DLL_OVERRIDES=$overrides "$here/wine-run.sh" "$prefix" "$win_host" "$@" \
    >"$work/$name.out" 2>"$work/$name.err" </dev/null || status=$?
  tr -d '\r' <"$work/$name.out" >"$work/$name.txt"
  tr -d '\r' <"$work/$name.err" >"$work/$name.errors"
  return $status
}

case $case_name in
  no-library)
    "$linux_host" render "$linux_bundle" --in pattern:37x23 --out "$work/linux.raw"
    status=0
    run_windows gpu "opencl=d" render "$win_bundle_w" --in pattern:37x23 --out "$(windows_path "$work/gpu.raw")" \
      --gpu opencl || status=$?
    [ $status -eq 1 ] || fail "--gpu opencl without opencl.dll exited with $status, not 1"
    [ "$(wc -l <"$work/gpu.errors")" -eq 1 ] || fail "not one line: $(cat "$work/gpu.errors")"
    grep -q '^ofxhost: --gpu opencl: no OpenCL library' "$work/gpu.errors" ||
      fail "the line does not say the library is missing: $(cat "$work/gpu.errors")"
    [ ! -e "$work/gpu.raw" ] || fail "a refused render left an output"
    run_windows cpu "opencl=d" render "$win_bundle_w" --in pattern:37x23 --out "$(windows_path "$work/cpu.raw")" ||
      fail "the CPU path failed without opencl.dll: $(cat "$work/cpu.errors")"
    cmp "$work/cpu.raw" "$work/linux.raw" || fail "the CPU render without opencl.dll differs from Linux"
    echo "no opencl.dll: one line, and the CPU path renders the Linux bytes"
    ;;
  bench)
    bench=(bench "$win_bundle_w" --width 64 --height 32 --frames 3 --gpu opencl)
    run_windows kernel "opencl=n,b" "${bench[@]}" || fail "bench failed: $(cat "$work/kernel.errors")"
    grep -qx 'effect_bytes_moved_per_frame: 0' "$work/kernel.txt" || fail "a kernel moved bytes: $(cat "$work/kernel.txt")"
    grep -qx 'effect_kernels_enqueued: 3' "$work/kernel.txt" || fail "no kernels counted: $(cat "$work/kernel.txt")"
    run_windows host "opencl=n,b" "${bench[@]}" --set hostRoundTrip=1 || fail "bench failed: $(cat "$work/host.errors")"
    frame=$((64 * 32 * 4 * 4))
    grep -qx "effect_bytes_moved_per_frame: $((2 * frame))" "$work/host.txt" ||
      fail "the round trip is not counted as two frames: $(cat "$work/host.txt")"
    run_windows unmeasured "" "${bench[@]}" || fail "bench failed: $(cat "$work/unmeasured.errors")"
    grep -q '^effect_bytes_moved: not measured: ' "$work/unmeasured.txt" ||
      fail "wine's own opencl.dll in place of the counter was not said: $(cat "$work/unmeasured.txt")"
    ! grep -q '^effect_bytes_to_device' "$work/unmeasured.txt" || fail "a figure was printed without measuring"
    echo "bench: 0 bytes with a kernel, $((2 * frame)) per frame through host memory, 'not measured' by default"
    ;;
  *)
    fail "unknown case"
    ;;
esac
