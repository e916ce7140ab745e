#!/usr/bin/env bash
# The shipped installer in a normal run, with its real message boxes on a virtual display,
# answered with key presses as a user would. The boxes are read back through the window
# system by message_box_text.exe in the same prefix, their titles from the display too;
# screenshots of them are kept in the work folder. Scenarios:
#   install       OK at the welcome installs the bundles into the machine-wide OFX folder and
#                 the manual into Documents, the summary offers the manual, No ends the run
#                 with 0; the Windows host's scan of the prefix then finds both plug-ins once.
#   per-user      the machine-wide OFX folder cannot be made (a file stands where it would
#                 go): the installer starts itself elevated once, that cannot write either,
#                 so the bundles go per user and the summary says where and what makes the
#                 host find them.
#   cancel        Cancel at the welcome ends the run with 0 and writes nothing.
#   host-running  with a process named Resolve.exe running, the warning box comes back after
#                 Retry, and Cancel ends the run with 0 and writes nothing.
#   host-closed   the host that caused the warning ends; Retry then goes on to install.
# Usage: installer-gui.sh <scenario> <installer.exe> <windows-build-dir> <manual.html>
#        <wine-prefix> <work-dir>
set -euo pipefail
scenario=$1 installer=$2 windows_dir=$3 manual=$4 prefix=$5
work=$6/$scenario
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=C.UTF-8 LC_ALL=C.UTF-8
export HOME=$prefix.home
reader=$windows_dir/bin/message_box_text.exe
stand_in=$windows_dir/bin/host_stand_in.exe
win_host=$windows_dir/bin/ofxhost.exe
wait_seconds=90

fail() { echo "FAIL ($scenario): $*" >&2; exit 1; }
for file in "$installer" "$manual" "$reader" "$stand_in" "$win_host"; do
  [ -f "$file" ] || fail "missing $file: build the shipped installer and the Windows tree first"
done
[ -f "$prefix/system.reg" ] || fail "no wine prefix at $prefix"
rm -rf "$work"
mkdir -p "$work"

# A virtual display of our own; the prefix's wineserver starts under it and is ended with it.
xvfb_pid=
finish() {
  [ -f "$work/stop-host" ] || : >"$work/stop-host"
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap finish EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for ((i = 0; i < wait_seconds * 10; ++i)); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "the virtual display did not start"
export DISPLAY=:$(head -n 1 "$work/display")

wine_tools=$(dirname "$0")/../windows
windows_path() { "$wine_tools/wine-path.sh" "$prefix" "$1"; }
# The programs that show or read the boxes, on the virtual display.
wine_on_display() { WINE_DISPLAY=$DISPLAY "$wine_tools/wine-run.sh" "$prefix" "$@"; }
start_installer() {
  (
    code=0
    wine_on_display "$installer" >>"$work/wine.log" 2>&1 || code=$?
    echo "$code" >"$work/exit-code"
  ) &
}
wait_for_exit() {
  for ((i = 0; i < wait_seconds * 10; ++i)); do
    [ -s "$work/exit-code" ] && break
    sleep 0.1
  done
  [ -s "$work/exit-code" ] || fail "the installer did not end"
  local code
  code=$(cat "$work/exit-code")
  [ "$code" = 0 ] || fail "the installer exited with $code"
}

# read_box <name> [window handle to pass over]: reads the next message box into <name>.box
# and its handle into <name>.handle, and waits until the display shows it.
read_box() {
  local name=$1 pass_over=${2:-}
  wine_on_display "$reader" "$wait_seconds" $pass_over >"$work/$name.read" 2>>"$work/wine.log" || fail "no $name box appeared"
  sed -n 's/^window: //p' "$work/$name.read" >"$work/$name.handle"
  grep -v '^window: ' "$work/$name.read" >"$work/$name.box"
  local window=
  for ((i = 0; i < wait_seconds * 10; ++i)); do
    window=$(xdotool search --onlyvisible --name ' Installer$' 2>/dev/null | grep -vxF -f "$work/answered" | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "the $name box is not on the display"
  echo "$window" >"$work/$name.xwindow"
  xdotool getwindowname "$window" >"$work/$name.xtitle"
}
expect_box() {
  local name=$1 expected=$2
  diff <(printf '%s\n' "$expected") "$work/$name.box" >"$work/$name.diff" ||
    fail "the $name box differs from what it must show:"$'\n'"$(cat "$work/$name.diff")"
  # The title the display shows is the caption too.
  local caption_line
  caption_line=$(head -n 1 <<<"$expected")
  [ "caption: $(cat "$work/$name.xtitle")" = "$caption_line" ] || fail "the $name box's title on the display is $(cat "$work/$name.xtitle")"
}
# A picture of the whole display while the box is up, which must not be blank.
screenshot() {
  local name=$1
  sleep 1  # lets the box finish painting; the picture is for people, nothing is timed
  import -window root "$work/$name.png"
  [ "$(identify -format '%k' "$work/$name.png")" -gt 2 ] || fail "the $name screenshot is blank"
}
# answer <name> <key>: presses the key in the box and waits until the box has gone.
answer() {
  local name=$1 key=$2 window
  window=$(cat "$work/$name.xwindow")
  timeout 10 xdotool windowfocus --sync "$window" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers "$key"
  echo "$window" >>"$work/answered"
  for ((i = 0; i < wait_seconds * 10; ++i)); do
    xdotool search --onlyvisible --name ' Installer$' 2>/dev/null | grep -qxF "$window" || return 0
    sleep 0.1
  done
  fail "the $name box did not go away after $key"
}
# Files and folders under drive_c that changed since the marker. Wine itself changes none but
# the precompiled INF files of its own drivers (windows/inf/*.pnf): its set-up does not always
# write them all, and a later start of its services has written one during an install.
written_since_marker() {
  (cd "$prefix/drive_c" && find . -newer "$work/marker" -printf '%P\n' | LC_ALL=C sort |
    grep -v -e '^windows/inf$' -e '^windows/inf/[^/]*\.pnf$' || true)
}
: >"$work/answered"

caption='Tessaro — Free Starter Pack — Installer'
welcome="caption: $caption
icon: information
text: Welcome to Tessaro!

Ready to install:
  • Tessaro — Free Starter Pack
  • VeyraScope Exposure HUD + VeyraBars Cinema Aspect Ratios (Free Forever)

Everything installs automatically in 1 click — no manual folder copying needed.

Click OK to install now.
button: OK
button: Cancel"
summary="caption: $caption
icon: information
text: SUCCESS! Tessaro — Free Starter Pack is installed.

  ✓ OpenFX Plugins installed: 2

NEXT STEP:
  1. Open DaVinci Resolve
  2. Go to: Color Page -> Effects -> OpenFX -> Tessaro -> VeyraScope / VeyraBars

Would you like to open the Tessaro User Manual now?
button: &Yes
button: &No"
per_user_summary="caption: $caption
icon: information
text: SUCCESS! Tessaro — Free Starter Pack is installed.

  ✓ OpenFX Plugins installed for your Windows user only: 2
      in C:\\users\\$(id -un)\\AppData\\Local\\Programs\\Common\\OFX\\Plugins

NEXT STEP:
  DaVinci Resolve does not look in that folder by itself. To make it find the effects, either:
  • run this installer again and allow it to make changes when Windows asks, so it installs them for all users, or
  • set the environment variable OFX_PLUGIN_PATH to that folder, then restart DaVinci Resolve.
  The manual explains both under \"When the effects do not appear\". Then go to: Color Page -> Effects -> OpenFX -> Tessaro -> VeyraScope / VeyraBars

Would you like to open the Tessaro User Manual now?
button: &Yes
button: &No"
host_warning="caption: $caption
icon: warning
text: DaVinci Resolve is currently open.

Please close DaVinci Resolve so your plugins can install cleanly without locked files, then click Retry.
button: &Retry
button: Cancel"

user=users/$(id -un)
# The OFX folders under drive_c: the machine-wide one hosts search, the per-user fallback.
machine_plugins="Program Files/Common Files/OFX/Plugins"
user_plugins=$user/AppData/Local/Programs/Common/OFX/Plugins

# Exactly the delivered files, the bundles in <plug-in folder under drive_c>, the manual in
# the prefix's Documents, as the build made them, and nothing else written but the folders
# that hold them (a folder made inside another changes that one too).
expect_installed() {
  local plugins=$1 expected actual path built stray
  expected=$( (
    echo "$user/Documents/Tessaro/TESSARO_READERS_MANUAL.html"
    for name in VeyraScope VeyraBars; do
      id=$(tr '[:upper:]' '[:lower:]' <<<"$name")
      for part in Info.plist PkgInfo Resources/com.tessaro.$id.png Resources/com.tessaro.$id.svg Win64/$name.ofx; do
        echo "$plugins/$name.ofx.bundle/Contents/$part"
      done
    done) | LC_ALL=C sort)
  # Both plug-in folders are looked at; the one not installed into may not exist.
  actual=$(cd "$prefix/drive_c" && { find "$machine_plugins" "$user_plugins" "$user/Documents/Tessaro" -type f 2>/dev/null ||
    true; } | LC_ALL=C sort)
  [ "$actual" = "$expected" ] || fail "the installed files differ:"$'\n'"$actual"
  while read -r path; do
    case $path in
      */Documents/*) built=$manual ;;
      *) built=$windows_dir/bundles/${path#"$plugins/"} ;;
    esac
    cmp "$prefix/drive_c/$path" "$built" || fail "$path is not the built file"
  done <<<"$expected"
  stray=$(written_since_marker | grep -v -e "^$plugins\(/\|$\)" -e "^$user/Documents\(/Tessaro\(/.*\)\?\)\?$" \
    -e "^$user/AppData/Local\(/Programs\(/Common\(/OFX\)\?\)\?\)\?$" \
    -e "^Program Files\(/Common Files\(/OFX\)\?\)\?$" || true)
  [ -z "$stray" ] || fail "the install wrote elsewhere too:"$'\n'"$stray"
}
# What a standard host on this (wine) system finds, with no OFX_PLUGIN_PATH: each plug-in
# once, from the machine-wide folder, the binaries the build made.
expect_host_finds_both() {
  env -u OFX_PLUGIN_PATH "$wine_tools/wine-run.sh" "$prefix" "$win_host" scan --json >"$work/scan.json" 2>>"$work/wine.log" || fail "ofxhost.exe scan failed"
  local found
  found=$(jq -r '.binaries[].plugins[].identifier' "$work/scan.json" | LC_ALL=C sort)
  [ "$found" = $'com.tessaro.veyrabars\ncom.tessaro.veyrascope' ] || fail "the host's scan finds:"$'\n'"$found"
  [ "$(jq '.duplicates | length' "$work/scan.json")" = 0 ] || fail "the host's scan finds duplicates"
  local binary name
  while read -r binary; do
    name=$(basename "${binary//\\//}" .ofx)
    cmp "$("$wine_tools/wine-path.sh" "$prefix" -u "$binary")" "$windows_dir/bundles/$name.ofx.bundle/Contents/Win64/$name.ofx" ||
      fail "the host would load $binary, which is not the built $name"
  done < <(jq -r '.binaries[].binary' "$work/scan.json")
}
expect_nothing_written() {
  local written
  written=$(written_since_marker)
  [ -z "$written" ] || fail "a cancelled run wrote:"$'\n'"$written"
}
# A real process named Resolve.exe in the prefix, running until stop_host.
host_pid=
start_host() {
  mkdir -p "$work/host"
  cp "$stand_in" "$work/host/Resolve.exe"
  (wine "$work/host/Resolve.exe" "$(windows_path "$work/host-started")" "$(windows_path "$work/stop-host")" 300 \
    >>"$work/wine.log" 2>&1 || true) &
  host_pid=$!
  for ((i = 0; i < wait_seconds * 10; ++i)); do
    [ -f "$work/host-started" ] && return 0
    sleep 0.1
  done
  fail "the stand-in Resolve.exe did not start"
}
stop_host() {
  : >"$work/stop-host"
  wait "$host_pid"
}
# A fresh start: no earlier install in the prefix's folders, and the marker after that.
for folder in "$machine_plugins" "$user_plugins"; do
  rm -rf "$prefix/drive_c/$folder/VeyraScope.ofx.bundle" "$prefix/drive_c/$folder/VeyraBars.ofx.bundle"
done
rm -rf "$prefix/drive_c/$user/Documents/Tessaro"
: >"$work/marker"

case $scenario in
  install)
    start_installer
    read_box welcome
    expect_box welcome "$welcome"
    screenshot welcome
    answer welcome Return
    read_box summary "$(cat "$work/welcome.handle")"
    expect_box summary "$summary"
    screenshot summary
    answer summary n
    wait_for_exit
    expect_installed "$machine_plugins"
    expect_host_finds_both
    ;;
  per-user)
    blocker="$prefix/drive_c/Program Files/Common Files/OFX"
    rm -rf "$blocker"
    printf 'a file where the folder must go' >"$blocker"
    start_installer
    read_box welcome
    expect_box welcome "$welcome"
    answer welcome Return
    read_box summary "$(cat "$work/welcome.handle")"
    expect_box summary "$per_user_summary"
    screenshot summary
    answer summary n
    wait_for_exit
    rm "$blocker"
    expect_installed "$user_plugins"
    ;;
  cancel)
    start_installer
    read_box welcome
    expect_box welcome "$welcome"
    answer welcome Escape
    wait_for_exit
    expect_nothing_written
    ;;
  host-running)
    start_host
    start_installer
    read_box welcome
    expect_box welcome "$welcome"
    answer welcome Return
    read_box host-warning "$(cat "$work/welcome.handle")"
    expect_box host-warning "$host_warning"
    screenshot host-warning
    answer host-warning Return
    # Retry while the host still runs: the same warning again.
    read_box host-warning-again "$(cat "$work/host-warning.handle")"
    expect_box host-warning-again "$host_warning"
    answer host-warning-again Escape
    wait_for_exit
    expect_nothing_written
    ;;
  host-closed)
    start_host
    start_installer
    read_box welcome
    expect_box welcome "$welcome"
    answer welcome Return
    read_box host-warning "$(cat "$work/welcome.handle")"
    expect_box host-warning "$host_warning"
    # The user closes the host and answers Retry: the install goes on.
    stop_host
    answer host-warning Return
    read_box summary "$(cat "$work/host-warning.handle")"
    expect_box summary "$summary"
    answer summary n
    wait_for_exit
    expect_installed "$machine_plugins"
    ;;
  *)
    fail "unknown scenario"
    ;;
esac
echo "PASS ($scenario)"
