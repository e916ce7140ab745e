#!/usr/bin/env bash
# Builds every deliverable after installing what is missing: the Windows x64 tree, then the
# native tree, which assembles build/linux/delivery/TessaroSetup.exe, the user manual, the Linux
# Debian package (tessaro-ofx_<version>_amd64.deb), the RPM (tessaro-ofx-<version>-1.x86_64.rpm)
# and the Linux tarball.
# Then shows them working: the host describes both plug-ins and renders the demo gallery.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build-all.sh
scripts/show-demo.sh
