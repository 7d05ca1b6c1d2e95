#!/usr/bin/env bash
# Installs the build tree into a scratch prefix with cmake --install, checks the layout, then
# uninstalls it as `make uninstall` does and checks that no file is left.
# Usage: install_layout_test.sh BUILD_DIR SCRATCH_DIR
set -euo pipefail
build=$1
scratch=$2
rm -rf "$scratch"
cmake --install "$build" --prefix "$scratch/usr" >/dev/null
"$(dirname "$0")/check_layout.sh" "$scratch/usr"
cmake -DMANIFEST="$build/install_manifest.txt" \
    -P "$(dirname "$0")/../../cmake/Uninstall.cmake" >/dev/null
left=$(find "$scratch" -type f)
[[ -z "$left" ]] || { echo "uninstall left: $left"; exit 1; }
[[ ! -e "$scratch/usr/share/doc/rasterkin-cursor-editor" ]] || { echo "uninstall left the doc directory"; exit 1; }
