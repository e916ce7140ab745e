#!/usr/bin/env bash
# Creates (setup) or shuts down (cleanup) the wine prefix shared by one test run.
# Usage: wine-prefix.sh setup|cleanup <prefix-dir>
set -euo pipefail
action=$1
prefix=$2
export WINEPREFIX=$prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset DISPLAY
case $action in
  setup)
    mkdir -p "$prefix"
    # Keep one wineserver alive for the whole run: later starts then take a fraction of a second.
    # Its output goes nowhere, so the test runner is not left waiting on an open pipe, and a
    # server that already runs for this prefix is fine.
    wineserver -p </dev/null >/dev/null 2>&1 || true
    if [ ! -f "$prefix/system.reg" ]; then
      # Through wine-run.sh, which repeats a start that wine itself failed.
      "$(dirname "$0")/wine-run.sh" "$prefix" wineboot.exe -i </dev/null >/dev/null 2>&1
    fi
    ;;
  cleanup)
    wineserver -k >/dev/null 2>&1 || true
    ;;
  *)
    echo "wine-prefix.sh: unknown action '$action'" >&2
    exit 1
    ;;
esac
