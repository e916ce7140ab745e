#!/usr/bin/env bash
# Signs one Windows file (a program or a DLL such as a .ofx) in place with an Authenticode
# signature, through osslsigncode: SHA-256, the product's description, and an RFC 3161
# timestamp when a server is named. The key's password comes from the environment variable
# TESSARO_SIGN_PASSWORD and reaches osslsigncode on its standard input, so it is never on a
# command line, in a build file or in a log.
# Usage: sign-windows-file.sh <file> <description> <pkcs12-file | -> <certificate | -> <key | -> <timestamp-url | ->
# Give either the PKCS#12 file, or the certificate chain and the key.
set -euo pipefail
file=$1 description=$2 pkcs12=$3 certificate=$4 key=$5 timestamp=$6

fail() { echo "sign-windows-file: $*" >&2; exit 1; }
[ -f "$file" ] || fail "no file to sign: $file"
arguments=(sign -h sha256 -n "$description")
if [ "$pkcs12" != - ]; then
  [ -r "$pkcs12" ] || fail "cannot read the PKCS#12 file $pkcs12"
  arguments+=(-pkcs12 "$pkcs12")
else
  [ -r "$certificate" ] && [ -r "$key" ] || fail "cannot read the certificate $certificate or the key $key"
  arguments+=(-certs "$certificate" -key "$key")
fi
if [ "$timestamp" != - ]; then arguments+=(-ts "$timestamp"); fi

signed=$file.signed
rm -f "$signed"
trap 'rm -f "$signed"' EXIT
if [ -n "${TESSARO_SIGN_PASSWORD:-}" ]; then
  printf '%s' "$TESSARO_SIGN_PASSWORD" | osslsigncode "${arguments[@]}" -readpass - -in "$file" -out "$signed" >/dev/null ||
    fail "osslsigncode could not sign $file"
else
  osslsigncode "${arguments[@]}" -in "$file" -out "$signed" </dev/null >/dev/null || fail "osslsigncode could not sign $file"
fi
mv "$signed" "$file"
echo "signed $file"
