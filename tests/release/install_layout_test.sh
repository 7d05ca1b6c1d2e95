#!/usr/bin/env bash
# Installs the build tree into a scratch prefix with cmake --install and checks the layout.
# Usage: install_layout_test.sh BUILD_DIR SCRATCH_DIR
set -euo pipefail
build=$1
scratch=$2
rm -rf "$scratch"
cmake --install "$build" --prefix "$scratch/usr" >/dev/null
"$(dirname "$0")/check_layout.sh" "$scratch/usr"
