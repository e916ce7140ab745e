#!/usr/bin/env bash
# Renders the installer's icon to the five PNGs the build packs into its icon group: 256
# and 48 pixels from setup.svg, 32, 24 and 16 from their own pixel-grid drawings. The PNGs
# are committed; run this after changing an SVG (needs rsvg-convert).
set -euo pipefail
cd "$(dirname "$0")"
render() {
  local svg=$1 size=$2
  rsvg-convert --width "$size" --height "$size" --format png "$svg" --output "setup-$size.png"
}
render setup.svg 256
render setup.svg 48
for size in 32 24 16; do
  render "setup-$size.svg" "$size"
done
