#!/usr/bin/env bash
# Runs the real Windows installer, with a test package appended, under wine.
# Usage: wine-installer-test.sh <scenario> <windows-build-dir> <tessaro-pack> <work-dir> <wine-run command...>
# Scenarios: install, per-user, other-copy, elevated-step, incomplete, missing, bad-trailer,
# damaged-table, damaged-entry, after-trailer, old-format, write-failure, lut-pack, no-display,
# host-guard, to-wide.
set -euo pipefail
scenario=$1
windows_dir=$2
pack=$3
work=$4/$scenario
shift 4
wine_run=("$@")
prefix=${wine_run[1]}

installer_program=$windows_dir/bin/TessaroInstaller.exe
launcher=$windows_dir/bin/swap_launcher.exe
probe=$windows_dir/bin/towide_probe.exe
process_probe=$windows_dir/bin/process_probe.exe
for file in "$installer_program" "$launcher" "$probe" "$process_probe"; do
  [ -f "$file" ] || { echo "missing $file: build the Windows tree first" >&2; exit 1; }
done

fail() { echo "FAIL ($scenario): $*" >&2; exit 1; }
windows_path() { "$(dirname "${wine_run[0]}")/wine-path.sh" "$prefix" "$1"; }
# Runs a Windows program and echoes its exit code; wine's own chatter goes to the log.
exit_code_of() {
  local code=0
  "${wine_run[@]}" "$@" >>"$work/wine.log" 2>&1 || code=$?
  echo "$code"
}
expect_exit() {
  local expected=$1 actual=$2
  [ "$actual" = "$expected" ] || fail "exit code $actual, expected $expected"
}

rm -rf "$work"
mkdir -p "$work/files"
printf 'TITLE=Wine Test\nCHECK_RESOLVE=1\n' >"$work/files/manifest.txt"
printf 'binary of VeyraScope\0\1\2' >"$work/files/VeyraScope.ofx"
printf 'plist' >"$work/files/Info.plist"
printf 'LUT_3D_SIZE 2\n' >"$work/files/A.cube"
printf '<html>manual</html>' >"$work/files/manual.html"
printf 'app' >"$work/files/VeyraVox.exe"
: >"$work/files/empty"
"$pack" --installer "$installer_program" --output "$work/Installer.exe" \
  --entry manifest manifest.txt "$work/files/manifest.txt" \
  --entry ofx VeyraScope.ofx.bundle/Contents/Info.plist "$work/files/Info.plist" \
  --entry ofx VeyraScope.ofx.bundle/Contents/Win64/VeyraScope.ofx "$work/files/VeyraScope.ofx" \
  --entry lut A.cube "$work/files/A.cube" \
  --entry document TESSARO_READERS_MANUAL.html "$work/files/manual.html" \
  --entry document empty.txt "$work/files/empty" \
  --entry app VeyraVox.exe "$work/files/VeyraVox.exe" \
  --entry 9 ignored.bin "$work/files/VeyraVox.exe"
installer=$work/Installer.exe
test_dir=$work/test

case $scenario in
  install)
    # A GUI program, with a test folder whose name is not ASCII.
    headers=$(x86_64-w64-mingw32-objdump -p "$installer")
    grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || fail "not a Windows GUI program"
    test_dir="$work/test — é"
    code=$(exit_code_of "$installer" --TeSt-DiR "$(windows_path "$work/first")" --TEST-dir "$(windows_path "$test_dir")")
    expect_exit 0 "$code"
    [ ! -e "$work/first" ] || fail "the first --test-dir was used"
    expected=$(cat <<'TREE'
Desktop/Tessaro VeyraVox/VeyraVox.exe
Documents/Tessaro/TESSARO_READERS_MANUAL.html
Documents/Tessaro/empty.txt
ProgramData/Blackmagic Design/DaVinci Resolve/Support/LUT/Tessaro VeyraGrade/A.cube
CommonProgramFiles/OFX/Plugins/VeyraScope.ofx.bundle/Contents/Info.plist
CommonProgramFiles/OFX/Plugins/VeyraScope.ofx.bundle/Contents/Win64/VeyraScope.ofx
TREE
)
    expected=$(LC_ALL=C sort <<<"$expected")
    actual=$(cd "$test_dir" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
    [ "$actual" = "$expected" ] || fail "installed files differ:"$'\n'"$actual"
    plugins=$test_dir/CommonProgramFiles/OFX/Plugins
    cmp "$plugins/VeyraScope.ofx.bundle/Contents/Win64/VeyraScope.ofx" "$work/files/VeyraScope.ofx" || fail "plug-in bytes differ"
    cmp "$test_dir/Documents/Tessaro/TESSARO_READERS_MANUAL.html" "$work/files/manual.html" || fail "manual bytes differ"
    [ ! -s "$test_dir/Documents/Tessaro/empty.txt" ] || fail "empty entry is not empty"
    # A second run cleans the bundle folder first: a stray file in it disappears.
    printf 'old' >"$plugins/VeyraScope.ofx.bundle/Contents/stale.dll"
    code=$(exit_code_of "$installer" --test-dir "$(windows_path "$test_dir")")
    expect_exit 0 "$code"
    [ ! -e "$plugins/VeyraScope.ofx.bundle/Contents/stale.dll" ] || fail "old bundle file survived a second run"
    ;;
  per-user)
    # The machine-wide folder cannot be made (a file stands where it would go): test mode asks
    # for no elevation and installs the same files per user, with exit 0.
    mkdir -p "$test_dir"
    printf 'a file where a folder must go' >"$test_dir/CommonProgramFiles"
    code=$(exit_code_of "$installer" --test-dir "$(windows_path "$test_dir")")
    expect_exit 0 "$code"
    plugins=$test_dir/LocalAppData/Programs/Common/OFX/Plugins
    cmp "$plugins/VeyraScope.ofx.bundle/Contents/Win64/VeyraScope.ofx" "$work/files/VeyraScope.ofx" || fail "per-user plug-in bytes differ"
    cmp "$plugins/VeyraScope.ofx.bundle/Contents/Info.plist" "$work/files/Info.plist" || fail "per-user plist differs"
    [ -f "$test_dir/Documents/Tessaro/TESSARO_READERS_MANUAL.html" ] || fail "the manual is missing"
    [ -f "$test_dir/CommonProgramFiles" ] || fail "the blocking file was touched"
    ;;
  other-copy)
    # Older copies of the run's bundle in the per-user folder go; another plug-in stays.
    user_plugins=$test_dir/LocalAppData/Programs/Common/OFX/Plugins
    mkdir -p "$user_plugins/VeyraScope.ofx.bundle/Contents/Win64" "$user_plugins/Other.ofx.bundle/Contents/Win64"
    printf 'older' >"$user_plugins/VeyraScope.ofx.bundle/Contents/Win64/VeyraScope.ofx"
    printf 'other' >"$user_plugins/Other.ofx.bundle/Contents/Win64/Other.ofx"
    code=$(exit_code_of "$installer" --test-dir "$(windows_path "$test_dir")")
    expect_exit 0 "$code"
    [ ! -e "$user_plugins/VeyraScope.ofx.bundle" ] || fail "the per-user copy survived a machine-wide install"
    [ "$(cat "$user_plugins/Other.ofx.bundle/Contents/Win64/Other.ofx")" = other ] || fail "another plug-in was touched"
    cmp "$test_dir/CommonProgramFiles/OFX/Plugins/VeyraScope.ofx.bundle/Contents/Win64/VeyraScope.ofx" \
      "$work/files/VeyraScope.ofx" || fail "machine-wide plug-in bytes differ"
    ;;
  elevated-step)
    # What the elevated run does when the installer starts itself through the consent
    # prompt: the OFX bundles into the machine-wide folder, nothing else, no box.
    code=$(exit_code_of "$installer" --elevated-step --test-dir "$(windows_path "$test_dir")")
    expect_exit 0 "$code"
    actual=$(cd "$test_dir" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
    expected=$(printf '%s\n' CommonProgramFiles/OFX/Plugins/VeyraScope.ofx.bundle/Contents/Info.plist \
      CommonProgramFiles/OFX/Plugins/VeyraScope.ofx.bundle/Contents/Win64/VeyraScope.ofx)
    [ "$actual" = "$expected" ] || fail "the elevated step wrote:"$'\n'"$actual"
    # Where even the elevated run cannot write, it answers so (20), and writes nothing.
    rm -rf "$test_dir"
    mkdir -p "$test_dir"
    printf 'a file where a folder must go' >"$test_dir/CommonProgramFiles"
    code=$(exit_code_of "$installer" --elevated-step --test-dir "$(windows_path "$test_dir")")
    expect_exit 20 "$code"
    [ "$(cd "$test_dir" && find . -mindepth 1)" = ./CommonProgramFiles ] || fail "the refused step wrote something"
    ;;
  incomplete)
    printf 'MZ' >"$work/tiny.bin"
    code=$(exit_code_of "$launcher" "$(windows_path "$installer")" "$(windows_path "$work/tiny.bin")" \
      --test-dir "$(windows_path "$test_dir")")
    expect_exit 2 "$code"
    ;;
  missing)
    code=$(exit_code_of "$launcher" "$(windows_path "$installer")" - --test-dir "$(windows_path "$test_dir")")
    expect_exit 1 "$code"
    ;;
  bad-trailer)
    # The last byte of the magic: "T7PAK001" becomes "T7PAK002".
    printf '2' | dd of="$installer" bs=1 seek=$(($(stat -c %s "$installer") - 1)) conv=notrunc status=none
    code=$(exit_code_of "$installer" --test-dir "$(windows_path "$test_dir")")
    expect_exit 3 "$code"
    ;;
  damaged-table)
    # The entry count of the package grows past the entries present.
    size=$(stat -c %s "$installer")
    offset=$(od -An -tu8 -j $((size - 24)) -N8 "$installer" | tr -d ' ')
    printf '\x63' | dd of="$installer" bs=1 seek="$offset" conv=notrunc status=none
    code=$(exit_code_of "$installer" --test-dir "$(windows_path "$test_dir")")
    expect_exit 3 "$code"
    ;;
  damaged-entry)
    # One flipped byte in the plug-in's data: the system's SHA-256 (CNG) no longer matches the
    # package's digest, and nothing is created.
    size=$(stat -c %s "$installer")
    offset=$(od -An -tu8 -j $((size - 24)) -N8 "$installer" | tr -d ' ')
    at=$(grep -obUaF 'binary of VeyraScope' "$installer" | head -n 1 | cut -d: -f1)
    [ -n "$at" ] && [ "$at" -gt "$offset" ] || fail "the plug-in's data is not in the package"
    printf 'B' | dd of="$installer" bs=1 seek="$at" conv=notrunc status=none
    code=$(exit_code_of "$installer" --test-dir "$(windows_path "$test_dir")")
    expect_exit 3 "$code"
    [ ! -e "$test_dir" ] || fail "a damaged package created something"
    ;;
  after-trailer)
    # Bytes after the trailer that are no signature's certificate table.
    printf 'appended' >>"$installer"
    code=$(exit_code_of "$installer" --test-dir "$(windows_path "$test_dir")")
    expect_exit 3 "$code"
    [ ! -e "$test_dir" ] || fail "a damaged package created something"
    ;;
  old-format)
    # A package as the tool wrote them before digests: it installs as it always did.
    "$pack" --installer "$installer_program" --output "$work/Old.exe" --without-digests \
      --entry manifest manifest.txt "$work/files/manifest.txt" \
      --entry ofx VeyraScope.ofx.bundle/Contents/Win64/VeyraScope.ofx "$work/files/VeyraScope.ofx"
    code=$(exit_code_of "$work/Old.exe" --test-dir "$(windows_path "$test_dir")")
    expect_exit 0 "$code"
    cmp "$test_dir/CommonProgramFiles/OFX/Plugins/VeyraScope.ofx.bundle/Contents/Win64/VeyraScope.ofx" \
      "$work/files/VeyraScope.ofx" || fail "the old-format package installed other bytes"
    ;;
  write-failure)
    mkdir -p "$test_dir"
    printf 'a file where a folder must go' >"$test_dir/Desktop"
    code=$(exit_code_of "$installer" --test-dir "$(windows_path "$test_dir")")
    expect_exit 10 "$code"
    [ -f "$test_dir/Documents/Tessaro/TESSARO_READERS_MANUAL.html" ] || fail "the other entries were not written"
    ;;
  lut-pack)
    # An unpacked LUT pack beside the installer, named by the manifest.
    printf 'TITLE=Wine Test\nEXTERNAL_LUTS=LUT Pack\n' >"$work/files/manifest-luts.txt"
    mkdir -p "$work/setup/LUT Pack/sub"
    printf 'x' >"$work/setup/LUT Pack/sub/x.CUBE"
    printf 'y' >"$work/setup/LUT Pack/sub/y.cube"
    printf 'r' >"$work/setup/LUT Pack/sub/readme.txt"
    "$pack" --installer "$installer_program" --output "$work/setup/Installer.exe" \
      --entry manifest manifest.txt "$work/files/manifest-luts.txt" --entry lut A.cube "$work/files/A.cube"
    code=$(exit_code_of "$work/setup/Installer.exe" --test-dir "$(windows_path "$test_dir")")
    expect_exit 0 "$code"
    luts="$test_dir/ProgramData/Blackmagic Design/DaVinci Resolve/Support/LUT/Tessaro VeyraGrade"
    actual=$(cd "$luts" && find . | LC_ALL=C sort | tr '\n' ' ')
    [ "$actual" = ". ./A.cube ./sub ./sub/readme.txt ./sub/x.CUBE ./sub/y.cube " ] || fail "LUT folder holds: $actual"
    ;;
  no-display)
    # A normal run: the welcome box cannot be shown without a display, which is no OK.
    code=$(exit_code_of "$installer")
    expect_exit 0 "$code"
    if find "$prefix/drive_c/users" "$prefix/drive_c/Program Files/Common Files" -path '*VeyraScope.ofx.bundle*' |
      grep -q .; then
      fail "a normal run without an OK at the welcome wrote files"
    fi
    ;;
  host-guard)
    mkdir -p "$work/host"
    "${wine_run[@]}" "$process_probe" "$(windows_path "$work/host")" 2>>"$work/wine.log" || fail "the guard did not see the host right"
    ;;
  to-wide)
    "${wine_run[@]}" "$probe" >"$work/windows.txt" 2>>"$work/wine.log"
    "${wine_run[@]}" "$probe" --native >"$work/native.txt" 2>>"$work/wine.log"
    [ "$(wc -l <"$work/windows.txt")" -gt 40 ] || fail "the probe printed too little"
    diff "$work/windows.txt" "$work/native.txt" || fail "MultiByteToWideChar and the native decoder differ"
    ;;
  *)
    fail "unknown scenario"
    ;;
esac
echo "PASS ($scenario)"
