#!/usr/bin/env bash
# `cmake --install` puts exactly the two Linux bundles (and the manual and the copyright file)
# where OFX hosts look, byte for byte as built, under the chosen prefix or DESTDIR; the host
# loads what it installed.
# Usage: check-linux-install.sh <build-tree> <ofxhost> <work-dir>
set -euo pipefail
tree=$1
host=$2
work=$3
rm -rf "$work"
mkdir -p "$work"

expected_files() {  # <OFX folder> <doc folder>
  for name in VeyraScope VeyraBars; do
    id=com.tessaro.$(echo "$name" | tr '[:upper:]' '[:lower:]')
    echo "$1/$name.ofx.bundle/Contents/Info.plist"
    echo "$1/$name.ofx.bundle/Contents/Linux-x86-64/$name.ofx"
    echo "$1/$name.ofx.bundle/Contents/PkgInfo"
    echo "$1/$name.ofx.bundle/Contents/Resources/$id.png"
    echo "$1/$name.ofx.bundle/Contents/Resources/$id.svg"
  done
  echo "$2/TESSARO_READERS_MANUAL.html"
  echo "$2/copyright"
}

check_tree() {  # <root> <OFX folder under root> <doc folder under root>
  local root=$1 ofx=$2 doc=$3
  diff <(expected_files "$ofx" "$doc" | sort) <(cd "$root" && find . -type f | sed 's|^\./||' | sort) \
    || { echo "installed tree under $root differs (expected < > found)" >&2; exit 1; }
  for name in VeyraScope VeyraBars; do
    diff -r "$tree/bundles/$name.ofx.bundle" "$root/$ofx/$name.ofx.bundle" >/dev/null \
      || { echo "$name.ofx.bundle differs from the build's" >&2; exit 1; }
    "$host" describe "$root/$ofx/$name.ofx.bundle" --strict >"$work/describe-$name.txt" \
      || { echo "the host cannot load the installed $name" >&2; exit 1; }
    grep -q "com.tessaro" "$work/describe-$name.txt"
  done
  cmp "$tree/delivery/TESSARO_READERS_MANUAL.html" "$root/$doc/TESSARO_READERS_MANUAL.html"
}

# A chosen prefix: bundles under <prefix>/OFX/Plugins.
cmake --install "$tree" --prefix "$work/prefix" >"$work/prefix.log"
check_tree "$work/prefix" OFX/Plugins share/doc/tessaro-ofx

# DESTDIR with the standard prefix: a staged /usr/OFX/Plugins, as a package build makes it.
DESTDIR="$work/stage" cmake --install "$tree" --prefix /usr >"$work/stage.log"
check_tree "$work/stage" usr/OFX/Plugins usr/share/doc/tessaro-ofx

# Installing again over an install gives the same tree.
cmake --install "$tree" --prefix "$work/prefix" >"$work/again.log"
check_tree "$work/prefix" OFX/Plugins share/doc/tessaro-ofx
echo "installed trees as expected"
