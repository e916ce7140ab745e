#!/usr/bin/env bash
# Builds every deliverable (native and Windows x64 trees) after installing what is missing,
# then shows them working: the host describes both plug-ins and renders a picture with each.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build-all.sh
scripts/show-demo.sh
