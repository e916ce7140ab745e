#!/usr/bin/env bash
# Renders each bundle's SVG icon to the 256 x 256 RGBA PNG beside it and marks the PNG as
# sRGB. The PNGs are committed; run this after changing an SVG (needs rsvg-convert).
set -euo pipefail
cd "$(dirname "$0")"
for svg in VeyraScope/com.tessaro.veyrascope.svg VeyraBars/com.tessaro.veyrabars.svg; do
  png=${svg%.svg}.png
  rsvg-convert --width 256 --height 256 --format png "$svg" --output "$png.tmp"
  python3 - "$png.tmp" "$png" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n'
out, pos = [data[:8]], 8
while pos < len(data):
    length, kind = struct.unpack('>I4s', data[pos:pos + 8])
    chunk = data[pos:pos + 12 + length]
    pos += 12 + length
    if kind in (b'sRGB', b'gAMA', b'cHRM', b'iCCP'):
        continue  # replaced by the one sRGB chunk below
    out.append(chunk)
    if kind == b'IHDR':
        width, height, depth, colour = struct.unpack('>IIBB', chunk[8:18])
        assert (width, height, depth, colour) == (256, 256, 8, 6), 'expected 256x256 8-bit RGBA'
        body = b'sRGB' + bytes([0])  # rendering intent: perceptual
        out.append(struct.pack('>I', 1) + body + struct.pack('>I', zlib.crc32(body)))
open(sys.argv[2], 'wb').write(b''.join(out))
PY
  rm "$png.tmp"
done
