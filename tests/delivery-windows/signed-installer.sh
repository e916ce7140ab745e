#!/usr/bin/env bash
# The shipped Windows files signed as a publisher signs them, with a throw-away code-signing
# certificate made here, through the build's own signing script (the password in the
# environment, never on a command line): the signatures verify; the signed installer installs
# in test mode exactly what the unsigned one installs; the signed plug-ins load in the
# Windows host and render the same bytes as the unsigned ones; and a signed installer with
# one flipped byte in its package is refused (exit 3, nothing written) and no longer verifies.
# Usage: signed-installer.sh <installer.exe> <windows-build-dir> <source-dir> <work-dir> <wine-run command...>
set -euo pipefail
installer=$1 windows_dir=$2 source_dir=$3 work=$4
shift 4
wine_run=("$@")
prefix=${wine_run[1]}
sign=$source_dir/cmake/sign-windows-file.sh

fail() { echo "FAIL: $*" >&2; exit 1; }
[ -f "$installer" ] || fail "missing $installer: build the shipped installer first"
windows_path() { "$(dirname "${wine_run[0]}")/wine-path.sh" "$prefix" "$1"; }
exit_code_of() {
  local code=0
  "${wine_run[@]}" "$@" >>"$work/wine.log" 2>&1 || code=$?
  echo "$code"
}
verifies() { osslsigncode verify -CAfile "$work/cert.pem" -in "$1" >"$work/verify.log" 2>&1; }

rm -rf "$work"
mkdir -p "$work"
# A self-signed certificate for code signing, and its PKCS#12 file under a password.
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/cert.pem" -days 2 \
  -subj "/CN=Tessaro Test Publisher" -addext "extendedKeyUsage=codeSigning" 2>>"$work/openssl.log"
export TESSARO_SIGN_PASSWORD="throw-away $RANDOM"
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -out "$work/signer.p12" \
  -passout env:TESSARO_SIGN_PASSWORD 2>>"$work/openssl.log"

cp "$installer" "$work/TessaroSetup.exe"
"$sign" "$work/TessaroSetup.exe" "Tessaro Free Starter Pack installer" "$work/signer.p12" - - - >/dev/null
verifies "$work/TessaroSetup.exe" || fail "the signed installer does not verify: $(cat "$work/verify.log")"
! cmp -s "$installer" "$work/TessaroSetup.exe" || fail "signing left the installer unchanged"

# Signed or not, the same install, byte for byte.
for kind in unsigned signed; do
  file=$installer
  [ "$kind" = signed ] && file=$work/TessaroSetup.exe
  code=$(exit_code_of "$file" --test-dir "$(windows_path "$work/$kind")")
  [ "$code" = 0 ] || fail "the $kind installer exited with $code"
done
[ "$(find "$work/signed" -type f | wc -l)" -ge 11 ] || fail "the signed installer installed too little"
diff -r "$work/unsigned" "$work/signed" >"$work/trees.diff" || fail "the signed install differs:"$'\n'"$(cat "$work/trees.diff")"

# Signed plug-ins (the certificate and key as files this time) load and render as before.
for name in VeyraScope VeyraBars; do
  bundle=$work/bundles/$name.ofx.bundle
  mkdir -p "$work/bundles"
  cp -r "$windows_dir/bundles/$name.ofx.bundle" "$bundle"
  "$sign" "$bundle/Contents/Win64/$name.ofx" "Tessaro $name OFX plug-in" - "$work/cert.pem" "$work/key.pem" - >/dev/null
  verifies "$bundle/Contents/Win64/$name.ofx" || fail "the signed $name.ofx does not verify"
  for kind in unsigned signed; do
    from=$windows_dir/bundles/$name.ofx.bundle
    [ "$kind" = signed ] && from=$bundle
    "${wine_run[@]}" "$windows_dir/bin/ofxhost.exe" render "$(windows_path "$from")" --in pattern:97x61 \
      --out "$(windows_path "$work/$name-$kind.raw")" --depth float --strict 2>>"$work/wine.log" ||
      fail "the Windows host cannot render the $kind $name"
  done
  cmp "$work/$name-unsigned.raw" "$work/$name-signed.raw" || fail "the signed $name renders other bytes"
done

# One flipped byte in the middle of the package of the signed installer.
read -r offset size < <(od -An -tu8 -j $(($(stat -c %s "$installer") - 24)) -N16 "$installer")
cp "$work/TessaroSetup.exe" "$work/Damaged.exe"
at=$((offset + size / 2))
byte=$(od -An -tu1 -j "$at" -N1 "$work/Damaged.exe" | tr -d ' ')
printf "$(printf '\\%03o' $((byte ^ 1)))" | dd of="$work/Damaged.exe" bs=1 seek="$at" conv=notrunc status=none
code=$(exit_code_of "$work/Damaged.exe" --test-dir "$(windows_path "$work/damaged")")
[ "$code" = 3 ] || fail "the damaged signed installer exited with $code, not 3"
[ ! -e "$work/damaged" ] || fail "the damaged signed installer wrote something"
! verifies "$work/Damaged.exe" || fail "the damaged signed installer still verifies"
echo "PASS: signed installer and plug-ins verify, install and render as the unsigned ones; damage is refused"
