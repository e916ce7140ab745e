#!/usr/bin/env bash
# Shows the built plug-ins working: the project's host describes both effects and renders a
# real photograph through each, in 8-bit and in float, into build/linux/demo/.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=build/linux
host=$tree/bin/ofxhost
demo=$tree/demo
mkdir -p "$demo"
scripts/fetch-pictures.sh "$tree/pictures"

for name in VeyraScope VeyraBars; do
  bundle=$tree/bundles/$name.ofx.bundle
  echo "== $name"
  "$host" describe "$bundle" >"$demo/$name-describe.txt"
  head -n 5 "$demo/$name-describe.txt"
  "$host" render "$bundle" --in "$tree/pictures/astronaut.png" --out "$demo/$name-astronaut.png" --depth byte
  "$host" render "$bundle" --in "$tree/pictures/ocean.exr" --out "$demo/$name-ocean.exr" --depth float
done
echo
echo "Windows x64 deliverables:"
ls -l build/windows/bundles/*/Contents/Win64/*.ofx
echo
echo "Rendered pictures are in $demo"
