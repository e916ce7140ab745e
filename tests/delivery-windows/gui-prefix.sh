#!/usr/bin/env bash
# Creates (setup) or removes (cleanup) the throw-away wine prefix of the message-box tests.
# It is not the shared prefix: the boxes need a wineserver that starts under the virtual
# display, and the normal install writes into the prefix's own known folders. Its user
# folders are plain folders, not wine's usual links into the home folder, so an install can
# never reach a real Documents folder.
# Usage: gui-prefix.sh setup|cleanup <prefix-dir>
set -euo pipefail
action=$1
prefix=$2
export WINEPREFIX=$prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=C.UTF-8 LC_ALL=C.UTF-8
export HOME=$prefix.home
unset DISPLAY
case $action in
  setup)
    rm -rf "$prefix" "$HOME"
    mkdir -p "$prefix" "$HOME"
    # Through wine-run.sh, which repeats a start that wine itself failed.
    "$(dirname "$0")/../windows/wine-run.sh" "$prefix" wineboot.exe -i </dev/null >/dev/null 2>&1
    # A server started without a display must not be reused under one.
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    for folder in "$prefix"/drive_c/users/*/*; do
      if [ -L "$folder" ]; then rm "$folder" && mkdir "$folder"; fi
    done
    ;;
  cleanup)
    if [ -d "$prefix" ]; then
      wineserver -k >/dev/null 2>&1 || true
      wineserver -w >/dev/null 2>&1 || true
    fi
    rm -rf "$prefix" "$HOME"
    ;;
  *)
    echo "gui-prefix.sh: unknown action '$action'" >&2
    exit 1
    ;;
esac
