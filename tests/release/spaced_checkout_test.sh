#!/usr/bin/env bash
# The README's commands from a checkout whose path holds a space, as a user's "My projects"
# folder does: a clone of this checkout builds and starts the editor with `make run`, in the
# default folder and in a RUN_DIR with a space of its own, `make deb` puts the package in the
# clone's build/deb/, and `make test` passes every CTest suite and the web page's tests in
# Chromium, built from nothing. Nothing may appear beside the clone. The editor runs on SDL's
# dummy video driver, which opens no window, so it ends at once with its start-up line.
# The clone's own `make test` runs this test too: there it is skipped, marked by
# SPACED_CHECKOUT_INSIDE, or each clone would clone again.
# Usage: spaced_checkout_test.sh SOURCE_DIR SCRATCH_DIR WERROR
set -euo pipefail
if [[ -n "${SPACED_CHECKOUT_INSIDE:-}" ]]; then
    echo "skipped: this is the spaced checkout's own make test"
    exit 77
fi
source=$1
scratch=$2
werror=$3
rm -rf "$scratch"
mkdir -p "$scratch/my projects"
checkout="$scratch/my projects/cursor editor"
git clone --quiet "$source" "$checkout"
status=0
fail() {
    echo "$*"
    status=1
}
# The build packages are there already, so make run and make deb need no network.
run() {
    SDL_VIDEODRIVER=dummy make --no-print-directory -C "$checkout" JOBS=4 "$@" </dev/null 2>&1 || true
}

output=$(run run)
[[ -d "$checkout/saved" ]] || fail "make run made no saved/ in the checkout: $output"
grep -qF "Files the editor saves go to $checkout/saved/" <<<"$output" ||
    fail "make run named another folder: $output"
grep -qF "What a piece of crap hardware you got!" <<<"$output" ||
    fail "make run did not start the editor: $output"

output=$(run run RUN_DIR="$scratch/my cursors")
[[ -d "$scratch/my cursors" ]] || fail "RUN_DIR with a space was not made: $output"
grep -qF "What a piece of crap hardware you got!" <<<"$output" ||
    fail "make run RUN_DIR=… did not start the editor: $output"

output=$(run deb)
debs=("$checkout"/build/deb/*.deb)
[[ -f "${debs[0]}" ]] || fail "make deb put no package into build/deb/: $output"
[[ "$(wc -l <<<"$output")" -eq 1 ]] || fail "make deb said more than the package's name: $output"

# The whole suite, as CI runs it; it installs what it misses as the outer one does.
started=$SECONDS
test_status=0
output=$(SPACED_CHECKOUT_INSIDE=1 make --no-print-directory -C "$checkout" WERROR="$werror" test \
    </dev/null 2>&1) || test_status=$?
echo "make test in the spaced checkout took $((SECONDS - started)) s"
# What failed, by name: ctest's and node's failing tests, then the end of the output.
failures() {
    grep -E '\*\*\*Failed|\(Failed\)|Timeout|^ *not ok' <<<"$output" | head -n 20
    tail -n 30 <<<"$output"
}
[[ $test_status -eq 0 ]] || fail "make test failed ($test_status): $(failures)"
grep -qE '^100% tests passed, 0 tests failed out of [1-9]' <<<"$output" ||
    fail "make test passed no CTest suite: $(tail -n 40 <<<"$output")"
grep -qE '^# pass [1-9]' <<<"$output" && grep -qx '# fail 0' <<<"$output" ||
    fail "make test ran no web page test: $(tail -n 40 <<<"$output")"

left=$(cd "$scratch" && find . -mindepth 1 -maxdepth 2 ! -path "./my projects" \
    ! -path "./my projects/cursor editor" ! -path "./my cursors" | sort)
[[ -z "$left" ]] || fail "files beside the checkout: $left"
exit $status
