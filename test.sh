#!/usr/bin/env bash
# Runs every test: installs what is missing, builds both trees, then the native suite, which
# also drives the Windows files under wine.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build-all.sh
ctest --test-dir build/linux --output-on-failure -j "${JOBS:-$(nproc)}" "$@"
