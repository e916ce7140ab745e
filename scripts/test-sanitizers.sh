#!/usr/bin/env bash
# Builds the sanitizer trees and runs the native test suite in each; any finding fails.
#   address: address and undefined-behaviour sanitizers (preset "sanitize", build/sanitize)
#   thread:  thread sanitizer (preset "tsan", build/tsan)
# Usage: test-sanitizers.sh [address] [thread]   (default: both; ctest arguments after --)
# Tree folders: TESSARO_ASAN_TREE and TESSARO_TSAN_TREE override the presets' folders.
#
# Not run in these trees: the tests of the Windows files (wine, PE checks, the Windows
# host compared with the Linux one, the delivery under wine): they run Windows binaries,
# which are not sanitized; and the installer fuzzers, which are built with their own
# address and undefined-behaviour sanitizers and run in the normal tree.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}

kinds=()
ctest_args=()
while [ $# -gt 0 ]; do
  case $1 in
    address | thread) kinds+=("$1") ;;
    --) shift; ctest_args=("$@"); break ;;
    *) echo "test-sanitizers: unknown argument '$1' (address, thread, -- ctest arguments)" >&2; exit 1 ;;
  esac
  shift
done
[ ${#kinds[@]} -gt 0 ] || kinds=(address thread)

excluded='^(wine\.|windows\.|delivery\.wine\.|installer\.wine\.|installer\.windows\.|installer\.fuzz$|bundles\..*\.win64$)'

# Every finding stops the process with a failing exit code.
# intercept_tls_get_addr=0: up to GCC 13 the runtime takes a dynamic TLS block whose address
# happens to sit 16 bytes into a page for a glibc 2.19 one and reads a bogus range from before
# it, and the leak checker's tracer then dies at exit (seen with pocl's modules loaded). Leak
# checking stays on; only dynamic TLS is no longer scanned for pointers.
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:exitcode=86:detect_leaks=1:strict_string_checks=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:exitcode=87
export TSAN_OPTIONS="halt_on_error=1:exitcode=88:second_deadlock_stack=1:suppressions=$PWD/cmake/tsan-suppressions.txt"

for kind in "${kinds[@]}"; do
  if [ "$kind" = address ]; then
    preset=sanitize
    tree=${TESSARO_ASAN_TREE:-build/sanitize}
  else
    preset=tsan
    tree=${TESSARO_TSAN_TREE:-build/tsan}
  fi
  echo "== $kind sanitizer: $tree"
  start=$(date +%s)
  cmake --preset "$preset" -B "$tree" >/dev/null
  cmake --build "$tree" -j "$jobs"
  # The photographs are the same in every tree: reuse the normal tree's instead of
  # fetching them again.
  if [ -d build/linux/pictures ] && [ ! -d "$tree/pictures" ]; then cp -r build/linux/pictures "$tree/pictures"; fi
  ctest --test-dir "$tree" --output-on-failure -j "$jobs" -E "$excluded" ${ctest_args[@]+"${ctest_args[@]}"}
  echo "== $kind sanitizer: passed in $(( $(date +%s) - start )) s"
done
