#!/usr/bin/env bash
# The manual is valid HTML for libxml2's parser and needs nothing outside itself: no
# network or file references, every picture a data URI, no scripts or external styles.
# Usage: check-manual-html.sh <manual.html>
set -euo pipefail
manual=$1
[ -s "$manual" ] || { echo "no manual at $manual" >&2; exit 1; }

errors=$(xmllint --html --noout "$manual" 2>&1) || { echo "xmllint failed: $errors" >&2; exit 1; }
[ -z "$errors" ] || { echo "xmllint reports:" >&2; echo "$errors" | head -n 20 >&2; exit 1; }

fail=0
refuse() { echo "external reference: $1" >&2; fail=1; }
# Every src and every url() is inline data; links only jump within the page.
srcs=$(grep -o 'src="[^"]\{0,12\}' "$manual" | grep -v '^src="data:image/' || true)
[ -z "$srcs" ] || refuse "$srcs"
hrefs=$(grep -o 'href="[^"]*"' "$manual" | grep -v '^href="#' || true)
[ -z "$hrefs" ] || refuse "$hrefs"
for pattern in 'https\?:' 'file:' 'ftp:' '//[a-z0-9.-]*\.[a-z]\{2,\}/' '<script' '<link' '<iframe' '<object' '@import' 'url('; do
  found=$(grep -o -i "$pattern" "$manual" | head -n 3 || true)
  [ -z "$found" ] || refuse "$found"
done
[ "$(grep -c '<img ' "$manual")" -ge 10 ] || { echo "expected the rendered pictures in the manual" >&2; fail=1; }
exit $fail
