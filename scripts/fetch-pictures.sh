#!/usr/bin/env bash
# Fetches the real photographs the tests, the gallery and the manual render, from Debian
# packages: each package is downloaded with `apt-get download` and one file is extracted
# from it with dpkg-deb (nothing is installed), then checked against its sha256.
# Usage: fetch-pictures.sh <dest-dir>. Files already present and correct are kept.
set -euo pipefail
dest=$1
mkdir -p "$dest"

# name | package | path inside the package | sha256
pictures=(
  "astronaut.png|python3-skimage|./usr/lib/python3/dist-packages/skimage/data/astronaut.png|88431cd9653ccd539741b555fb0a46b61558b301d4110412b5bc28b5e3ea6cb5"
  "coffee.png|python3-skimage|./usr/lib/python3/dist-packages/skimage/data/coffee.png|cc02f8ca188b167c775a7101b5d767d1e71792cf762c33d6fa15a4599b5a8de7"
  "chelsea.png|python3-skimage|./usr/lib/python3/dist-packages/skimage/data/chelsea.png|596aa1e7cb875eb79f437e310381d26b338a81c2da23439704a73c4651e8c4bb"
  "rocket.jpg|python3-skimage|./usr/lib/python3/dist-packages/skimage/data/rocket.jpg|c2dd0de7c538df8d111e479619b129464d0269d0ae5fd18ca91d33a7fdfea95c"
  "colorchecker.jpg|argyll-doc|./usr/share/doc/argyll-doc/colorchecker.jpg|dc0e678ee4114bdaee65877fb2700d6df2bcafc768082fdeb5e3abb58c78650f"
  "ocean.exr|psychtoolbox-3-common|./usr/share/psychtoolbox-3/PsychDemos/OpenEXRImages/Ocean.exr|d599c1a768ac86f1c543793b20be42a831a1727a901eb25558b5bdc68470573c"
  "hdr_room.png|libjxl-testdata|./usr/share/libjxl-testdata/jxl/hdr_room.png|df2efb86c6114dba264c849ac0ae3a073c663d5aa55890fa276b8bd3b0efb2ae"
)

verified() { [ -f "$1" ] && [ "$(sha256sum "$1" | cut -d' ' -f1)" = "$2" ]; }

work=$(mktemp -d)
chmod 755 "$work"  # apt downloads as its own user
trap 'rm -rf "$work"' EXIT
for entry in "${pictures[@]}"; do
  IFS='|' read -r name package member sum <<<"$entry"
  verified "$dest/$name" "$sum" && continue
  deb=$(ls "$work"/"${package}"_*.deb 2>/dev/null | head -n 1 || true)
  if [ -z "$deb" ]; then
    (cd "$work" && apt-get download "$package" >/dev/null)
    deb=$(ls "$work"/"${package}"_*.deb | head -n 1)
  fi
  dpkg-deb --fsys-tarfile "$deb" | tar -xO "$member" >"$dest/$name.part"
  if ! verified "$dest/$name.part" "$sum"; then
    echo "fetch-pictures: $name from $package does not match its checksum" >&2
    rm -f "$dest/$name.part"
    exit 1
  fi
  mv "$dest/$name.part" "$dest/$name"
done
