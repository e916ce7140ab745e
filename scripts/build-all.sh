#!/usr/bin/env bash
# Configures and builds the Windows x64 cross tree and then the native tree, warnings as
# errors: the native tree ships the Windows files in its installer, so they come first.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
cmake --preset windows -DTESSARO_WERROR=ON >/dev/null
cmake --build build/windows -j "$jobs"
cmake --preset linux -DTESSARO_WERROR=ON >/dev/null
cmake --build build/linux -j "$jobs"
