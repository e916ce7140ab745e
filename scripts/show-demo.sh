#!/usr/bin/env bash
# Shows the built plug-ins working: the project's host describes both effects and renders a
# real photograph through each, in 8-bit and in float, then renders the gallery (every
# scope monitoring mode, the scale bar, the split wipe and several bars framings) at the
# photographs' own size, all into <tree>/demo/ (build/linux, or DEMO_TREE). Lists the delivered files last.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=${DEMO_TREE:-build/linux}  # the native tree to show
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
echo "== Gallery"
package/render-views.sh "$host" "$tree/bundles" "$tree/pictures" "$demo/gallery" original
cut -d'|' -f1,3 "$demo/gallery/views.txt" | sed 's/|/  /'
echo
echo "Deliverables (Windows x64 plug-ins, the installer carrying them, the manual, the Linux packages and tarball):"
ls -l build/windows/bundles/*/Contents/Win64/*.ofx "$tree/delivery/TessaroSetup.exe" "$tree/delivery/TESSARO_READERS_MANUAL.html" \
  "$tree"/delivery/tessaro-ofx_*_amd64.deb "$tree"/delivery/tessaro-ofx-*.x86_64.rpm "$tree"/delivery/tessaro-ofx-*-linux-x86-64.tar.gz
deb=$(ls -t "$tree"/delivery/tessaro-ofx_*_amd64.deb | head -n 1)
rpm=$(ls -t "$tree"/delivery/tessaro-ofx-*.x86_64.rpm | head -n 1)
echo
echo "Install the Linux plug-ins with: sudo apt install ./$deb   (Debian, Ubuntu)"
echo "                             or: sudo dnf install ./$rpm   (RHEL, Rocky Linux)"
echo
echo "Rendered pictures are in $demo and $demo/gallery"
