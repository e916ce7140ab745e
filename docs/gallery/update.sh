#!/usr/bin/env bash
# Regenerates the README's gallery: renders the views through the built Linux plug-ins
# (package/render-views.sh) at a small size and keeps a selection here.
# Usage: docs/gallery/update.sh [<native build tree>]   (default build/linux)
set -euo pipefail
cd "$(dirname "$0")/../.."
tree=${1:-build/linux}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
package/render-views.sh "$tree/bin/ofxhost" "$tree/bundles" "$tree/pictures" "$work" 360
selection=(
  scope-false-colour scope-stop-zones scope-skin-check scope-zebras scope-gamut-guard scope-histogram scope-signal-stops
  scope-split-wipe bars-academy-thirds bars-vertical-social bars-translucent-safe
)
rm -f docs/gallery/*.png
for view in "${selection[@]}"; do
  cp "$work/$view.png" "docs/gallery/$view.png"
done
du -ch docs/gallery/*.png | tail -n 1
