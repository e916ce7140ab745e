#!/usr/bin/env bash
# Configures and builds the native tree and the Windows x64 cross tree, warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
cmake --preset linux -DTESSARO_WERROR=ON >/dev/null
cmake --build build/linux -j "$jobs"
cmake --preset windows -DTESSARO_WERROR=ON >/dev/null
cmake --build build/windows -j "$jobs"
