#!/usr/bin/env bash
# The release tree holds the editor and what installs with it, and nothing of the test suites,
# the benchmark or the fuzzer; its executable is built with the distribution's hardening and
# passes hardening-check.
# Usage: release_tree_test.sh SCRATCH_DIR  (as left by build_release_package.sh)
set -euo pipefail
build=$1/build
status=0
for dir in tests bench; do
    [[ ! -e "$build/$dir" ]] || { echo "the release tree builds $dir/"; status=1; }
done
grep -qx 'BUILD_TESTING:BOOL=OFF' "$build/CMakeCache.txt" || { echo "BUILD_TESTING is on"; status=1; }
exe=$build/cursor-editor
[[ -x "$exe" ]] || { echo "no executable $exe"; exit 1; }
# PIE, full RELRO and stack protection, read from the ELF file as lintian reads it.
readelf -h "$exe" | grep -q 'Type:.*DYN' || { echo "not a position-independent executable"; status=1; }
readelf -l "$exe" | grep -q GNU_RELRO || { echo "no RELRO segment"; status=1; }
readelf -d "$exe" | grep -qE 'BIND_NOW|FLAGS.*NOW' || { echo "not bound at start-up (-z now)"; status=1; }
symbols=$(readelf --dyn-syms -W "$exe")
grep -q '__stack_chk_fail' <<<"$symbols" || { echo "no stack protection"; status=1; }
grep -qE '__[a-z]+_chk@' <<<"$symbols" || { echo "no fortified libc calls"; status=1; }
# And as Debian's own checker reads it, control-flow protection included.
command -v hardening-check >/dev/null || { echo "hardening-check is not installed (devscripts)"; exit 1; }
hardening-check "$exe" || status=1
exit $status
