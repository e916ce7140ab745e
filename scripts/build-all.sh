#!/usr/bin/env bash
# Configures and builds the Windows x64 cross tree and then the native tree, warnings as
# errors: the native tree ships the Windows files in its installer, so they come first. Says
# at the end whether the Windows files are signed.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
cmake --preset windows -DTESSARO_WERROR=ON >/dev/null
cmake --build build/windows -j "$jobs"
cmake --preset linux -DTESSARO_WERROR=ON >/dev/null
cmake --build build/linux -j "$jobs"
# Whether the shipped Windows files carry a signature (cmake/Signing.cmake).
if grep -qE '^TESSARO_SIGN_(PKCS12|CERT):[A-Z]+=.+' build/windows/CMakeCache.txt; then
  echo "Windows files: signed with the configured certificate (TessaroSetup.exe and both .ofx)"
else
  echo "Windows files: unsigned, no certificate configured (README: \"Signing the Windows files\")"
fi
