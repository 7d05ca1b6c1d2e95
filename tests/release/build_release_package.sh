#!/usr/bin/env bash
# Builds the Debian package as `make deb` does, with the release preset, in a scratch tree of its
# own; GoogleTest is hidden from the configure, which must not need it.
# Usage: build_release_package.sh SOURCE_DIR SCRATCH_DIR WERROR
set -euo pipefail
source=$1
scratch=$2
werror=$3
rm -rf "$scratch"
mkdir -p "$scratch/deb"
log=$scratch/build.log
cd "$source"
if ! { cmake --preset release -B "$scratch/build" -DWERROR="$werror" \
        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON &&
    cmake --build "$scratch/build" -j 4 &&
    (cd "$scratch/build" && cpack -G DEB -B "$scratch/deb"); } >"$log" 2>&1; then
    cat "$log"
    exit 1
fi
ls "$scratch"/deb/*.deb
