#!/usr/bin/env bash
# Runs a Windows program under wine in the test run's shared prefix, headless.
# Usage: wine-run.sh <prefix-dir> <program.exe> [args...]
# WINE_DLL_OVERRIDES adds overrides to the prefix's own (for example "opencl=n,b").
# WINE_DISPLAY names an X display for a program that must show windows; without it there is none.
# Exit status is the program's own (mod 256). Paths given as arguments are passed through
# unchanged; callers convert Linux paths with wine-path.sh where the program needs them.
#
# Two rare failures of wine itself here end a process with a status that is not the program's,
# each in about one process in four thousand, with any program:
# - the kernel's address-space layout takes the place of wine's shared user data, and wine
#   ends with status 1 before the program starts ("err:virtual:virtual_alloc_first_teb wine:
#   failed to map the shared user data", shown by the virtual channel's errors alone);
# - Debian 12's loader (glibc 2.36) aborts the process in its exit handlers after the program
#   has done its work ("Inconsistency detected by ld.so: dl-fini.c ... Assertion", status 127),
#   and the program's own status is lost.
# The program then runs again, at most three times in all; the caller gets the output and the
# status of the last run alone, with the virtual channel's lines left out as before, and each
# repeat is noted in <prefix-dir>/reruns.log. The output goes into files, never a pipe: wine's
# helper processes may hold on to it after the program ends.
set -euo pipefail
prefix=$1
shift
export WINEPREFIX=$prefix
export WINEDEBUG=-all,err+virtual
export WINEDLLOVERRIDES="mscoree,mshtml=${WINE_DLL_OVERRIDES:+;$WINE_DLL_OVERRIDES}"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
if [ -n "${WINE_DISPLAY:-}" ]; then
  export DISPLAY=$WINE_DISPLAY
else
  unset DISPLAY
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/wine-run.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
attempts=3
# Prints why wine, not the program, ended the last run; nothing if the program did.
wine_failure() {
  if grep -q '^err:virtual:virtual_alloc_first_teb ' "$scratch/err"; then
    echo "wine could not map its shared user data"
  elif grep -q '^Inconsistency detected by ld.so: dl-fini\.c' "$scratch/err"; then
    echo "glibc's loader aborted at exit"
  fi
}
for ((attempt = 1; ; ++attempt)); do
  status=0
  wine "$@" >"$scratch/out" 2>"$scratch/err" || status=$?
  failure=$(wine_failure)
  [ -n "$failure" ] && [ "$attempt" -lt "$attempts" ] || break
  echo "$(date -u +%FT%TZ) $failure in run $attempt of: $*" >>"$prefix/reruns.log"
done
cat "$scratch/out"
grep -v '^err:virtual:' "$scratch/err" >&2 || true
exit "$status"
