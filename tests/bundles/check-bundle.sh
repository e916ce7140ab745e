#!/usr/bin/env bash
# Checks a built OFX bundle with real tools: exactly the five files, the property list parses
# and holds its keys in order with CR LF line ends, PkgInfo is the 8 bytes, the PNG icon is a
# 256 x 256 RGBA image marked sRGB, and the SVG icon parses, starts with a byte-order mark
# and has the 256 x 256 view box.
# Both version keys carry the build's version.
# Usage: check-bundle.sh <Name.ofx.bundle> <plug-in identifier> <arch> <version>
set -euo pipefail
bundle=$1 id=$2 arch=$3 version=$4
name=$(basename "$bundle" .ofx.bundle)
fail() { echo "check-bundle: $bundle: $*" >&2; exit 1; }

expected=$(printf '%s\n' "Contents/Info.plist" "Contents/PkgInfo" "Contents/Resources/$id.png" \
  "Contents/Resources/$id.svg" "Contents/$arch/$name.ofx" | sort)
actual=$(cd "$bundle" && find . -type f | sed 's|^\./||' | sort)
[ "$actual" = "$expected" ] || fail "files are
$actual
expected
$expected"

plist=$bundle/Contents/Info.plist
plistutil -i "$plist" -f bin -o /dev/null || fail "Info.plist does not parse"
keys=$( (grep -o '<key>[^<]*</key>' "$plist" || true) | sed 's/<[^>]*>//g' | tr '\n' ' ')
[ "$keys" = "CFBundleDevelopmentRegion CFBundleExecutable CFBundleIdentifier CFBundleInfoDictionaryVersion CFBundleName CFBundlePackageType CFBundleShortVersionString CFBundleSignature CFBundleVersion " ] ||
  fail "Info.plist keys out of order: $keys"
grep -q "<string>$name.ofx</string>" "$plist" || fail "Info.plist does not name $name.ofx"
grep -q "<string>$id</string>" "$plist" || fail "Info.plist does not name $id"
versions=$(grep -A1 -E '<key>CFBundle(ShortVersionString|Version)</key>' "$plist" | grep -c "<string>$version</string>" || true)
[ "$versions" = 2 ] || fail "Info.plist does not carry version $version in both version keys"
lines=$(wc -l <"$plist")
crlf=$(grep -c $'\r$' "$plist" || true)
[ "$lines" = "$crlf" ] || fail "Info.plist has $((lines - crlf)) lines without CR LF"

[ "$(cat "$bundle/Contents/PkgInfo")" = "BNDL????" ] && [ "$(stat -c %s "$bundle/Contents/PkgInfo")" = 8 ] ||
  fail "PkgInfo is not the 8 bytes BNDL????"

png=$bundle/Contents/Resources/$id.png
report=$(pngcheck -v "$png") || fail "pngcheck rejects the icon: $report"
grep -q "256 x 256 image, 32-bit RGB+alpha" <<<"$report" || fail "the PNG icon is not 256 x 256 RGBA"
grep -q "chunk sRGB" <<<"$report" || fail "the PNG icon has no sRGB chunk"

svg=$bundle/Contents/Resources/$id.svg
xmllint --noout "$svg" || fail "the SVG icon does not parse"
[ "$(head -c 3 "$svg" | od -An -tx1 | tr -d ' ')" = "efbbbf" ] || fail "the SVG icon has no UTF-8 byte-order mark"
grep -q 'viewBox="0 0 256 256"' "$svg" || fail "the SVG icon's view box is not 0 0 256 256"
echo "ok: $bundle"
