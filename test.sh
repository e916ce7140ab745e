#!/usr/bin/env bash
# Runs every test: installs what is missing, builds both trees, then the native suite, which
# also drives the Windows files under wine; then the native suite again in the sanitizer
# trees (address and undefined behaviour, then threads). TESSARO_SANITIZERS=0 skips those.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build-all.sh
ctest --test-dir build/linux --output-on-failure -j "${JOBS:-$(nproc)}" "$@"
if [ "${TESSARO_SANITIZERS:-1}" != 0 ]; then
  scripts/test-sanitizers.sh
fi
