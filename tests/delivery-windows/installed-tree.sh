#!/usr/bin/env bash
# Runs the shipped installer in test mode under wine and requires exactly the delivered tree:
# both Win64 bundles in the machine-wide OFX plug-in folder and the manual in the maker's documents folder,
# every file equal to the file the build made, nothing else, exit code 0; a second run over
# the installed tree (with a file of an older version left in a bundle) gives the same tree.
# The tree stays in <work-dir>/tree for the tests that load the installed plug-ins.
# Usage: installed-tree.sh <installer.exe> <windows-build-dir> <manual.html> <work-dir> <wine-run command...>
set -euo pipefail
installer=$1 windows_dir=$2 manual=$3 work=$4
shift 4
wine_run=("$@")
prefix=${wine_run[1]}

fail() { echo "FAIL: $*" >&2; exit 1; }
for file in "$installer" "$manual"; do
  [ -f "$file" ] || fail "missing $file: build the shipped installer first"
done
windows_path() { "$(dirname "${wine_run[0]}")/wine-path.sh" "$prefix" "$1"; }
run_installer() {
  local code=0
  "${wine_run[@]}" "$installer" --test-dir "$(windows_path "$tree")" >>"$work/wine.log" 2>&1 || code=$?
  [ "$code" = 0 ] || fail "the installer exited with $code"
}
# Every path under the tree with its type and, for files, size and checksum.
tree_state() {
  (cd "$tree" && find . -mindepth 1 -printf '%y %P\n' | LC_ALL=C sort |
    while read -r type path; do
      if [ "$type" = f ]; then echo "f $path $(sha256sum <"$path" | cut -d' ' -f1)"; else echo "$type $path"; fi
    done)
}

rm -rf "$work"
mkdir -p "$work"
tree=$work/tree
plugins=CommonProgramFiles/OFX/Plugins

# What the build made, as installed path -> built file.
declare -A built=([Documents/Tessaro/TESSARO_READERS_MANUAL.html]=$manual)
for name in VeyraScope VeyraBars; do
  id=$(tr '[:upper:]' '[:lower:]' <<<"$name")
  for part in Info.plist PkgInfo Resources/com.tessaro.$id.png Resources/com.tessaro.$id.svg Win64/$name.ofx; do
    built[$plugins/$name.ofx.bundle/Contents/$part]=$windows_dir/bundles/$name.ofx.bundle/Contents/$part
  done
done
# The expected tree: those files and the folders that hold them, nothing more.
expected=$(for path in "${!built[@]}"; do
  echo "f $path"
  folder=$(dirname "$path")
  while [ "$folder" != . ]; do echo "d $folder"; folder=$(dirname "$folder"); done
done | LC_ALL=C sort -u)

: >"$work/marker"
run_installer
actual=$(cd "$tree" && find . -mindepth 1 -printf '%y %P\n' | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "the installed tree differs:"$'\n'"$(diff <(echo "$expected") <(echo "$actual"))"
for path in "${!built[@]}"; do
  cmp "$tree/$path" "${built[$path]}" || fail "$path is not the built file ${built[$path]}"
done
first=$(tree_state)
# Test mode leaves the prefix's own known folders alone.
user_folder=$prefix/drive_c/users/$(id -un)
for place in "$user_folder/AppData/Local/Programs/Common/OFX/Plugins/VeyraScope.ofx.bundle" \
  "$user_folder/AppData/Local/Programs/Common/OFX/Plugins/VeyraBars.ofx.bundle" "$user_folder/Documents/Tessaro" \
  "$prefix/drive_c/Program Files/Common Files/OFX/Plugins/VeyraScope.ofx.bundle" \
  "$prefix/drive_c/Program Files/Common Files/OFX/Plugins/VeyraBars.ofx.bundle"; do
  if [ -e "$place" ] && [ -n "$(find -L "$place" -newer "$work/marker" | head -n 1)" ]; then
    fail "test mode wrote into the prefix's $place"
  fi
done

# A second run over the installed tree; an older version's file inside a bundle goes away.
printf 'older version' >"$tree/$plugins/VeyraScope.ofx.bundle/Contents/Win64/VeyraScope-old.dll"
run_installer
second=$(tree_state)
[ "$second" = "$first" ] || fail "the second run left another tree:"$'\n'"$(diff <(echo "$first") <(echo "$second"))"
echo "PASS: ${#built[@]} files installed, identical to the build's, twice"
