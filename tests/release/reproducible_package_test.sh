#!/usr/bin/env bash
# Builds the package a second time, as `make deb` does, in a scratch tree of its own, and
# compares it byte for byte with the one build_release_package.sh made: the same sources give
# the same package.
# Usage: reproducible_package_test.sh SOURCE_DIR FIRST_SCRATCH_DIR SECOND_SCRATCH_DIR WERROR
set -euo pipefail
source=$1
first=$2
second=$3
werror=$4
"$(dirname "$0")/build_release_package.sh" "$source" "$second" "$werror" >/dev/null
debs=("$first"/deb/*.deb "$second"/deb/*.deb)
[[ ${#debs[@]} -eq 2 && -f "${debs[0]}" && -f "${debs[1]}" ]] || { echo "no two packages"; exit 1; }
if ! cmp "${debs[0]}" "${debs[1]}"; then
    diff <(dpkg-deb -c "${debs[0]}") <(dpkg-deb -c "${debs[1]}") || true
    exit 1
fi
echo "the two builds are the same $(stat -c %s "${debs[0]}") bytes"
