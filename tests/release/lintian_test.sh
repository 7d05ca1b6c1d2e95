#!/usr/bin/env bash
# Runs lintian on the package build_release_package.sh made: any error or warning fails, and so
# do the notes on hardening and stripping that a distribution's build would not leave. Skipped
# (77) where lintian is not installed.
# Usage: lintian_test.sh SCRATCH_DIR
set -euo pipefail
command -v lintian >/dev/null || { echo "lintian is not installed (make test installs it)"; exit 77; }
debs=("$1"/deb/*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || { echo "no single package in $1/deb"; exit 1; }
status=0
report=$(lintian --allow-root --fail-on error,warning --info --pedantic "${debs[0]}" 2>&1) ||
    status=1
echo "lintian: ${report:-no tags}"
if grep -E 'hardening-no-|binary-has-unneeded-section' <<<"$report"; then
    status=1
fi
exit $status
