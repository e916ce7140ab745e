#!/usr/bin/env bash
# Renders a real photograph with the Windows host under wine and the Win64 plug-in loaded from
# the tree the shipped installer wrote, and with the Linux host and the Linux plug-in, and
# requires the same bytes. The photograph is first turned into the host's raw format (the only
# image file the Windows host reads) by the Linux host passing it through VeyraScope switched
# off, so both renders start from the same source bytes.
# Usage: installed-render.sh <linux-ofxhost> <linux-bundles-dir> <windows-ofxhost.exe>
#        <installed-plugins-dir> <raw_compare> <wine-prefix> <work-dir> <plug-in name>
#        <picture> <depth> <components> [ofxhost render options...]
set -euo pipefail
here=$(dirname "$0")
linux_host=$1 linux_bundles=$2 win_host=$3 installed=$4 raw_compare=$5 prefix=$6 work=$7
name=$8 picture=$9 depth=${10} components=${11}
shift 11

fail() { echo "FAIL: $*" >&2; exit 1; }
installed_bundle=$installed/$name.ofx.bundle
[ -f "$installed_bundle/Contents/Win64/$name.ofx" ] || fail "no installed $name in $installed (the delivered tree comes first)"
[ -f "$picture" ] || fail "missing picture $picture"
rm -rf "$work"
mkdir -p "$work"

format=(--depth "$depth" --components "$components" --strict)
"$linux_host" render "$linux_bundles/VeyraScope.ofx.bundle" --in "$picture" --out "$work/source.raw" \
  "${format[@]}" --set masterActive=0
"$linux_host" render "$linux_bundles/$name.ofx.bundle" --in "$work/source.raw" --out "$work/linux.raw" \
  "${format[@]}" "$@"

windows_path() { "$here/../windows/wine-path.sh" "$prefix" "$1"; }
"$here/../windows/wine-run.sh" "$prefix" "$win_host" render "$(windows_path "$installed_bundle")" \
  --in "$(windows_path "$work/source.raw")" --out "$(windows_path "$work/windows.raw")" "${format[@]}" "$@"

# The effect must have changed the picture, or the comparison proves little.
! cmp -s "$work/source.raw" "$work/linux.raw" || fail "the render left the picture unchanged: $*"
"$raw_compare" "$work/linux.raw" "$work/windows.raw" || fail "the installed Win64 $name renders other bytes than the Linux build for: $*"
