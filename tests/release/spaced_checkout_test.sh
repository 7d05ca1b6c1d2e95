#!/usr/bin/env bash
# The README's commands from a checkout whose path holds a space, as a user's "My projects"
# folder does: a clone of this checkout builds and starts the editor with `make run`, in the
# default folder and in a RUN_DIR with a space of its own, and `make deb` puts the package in
# the clone's build/deb/. Nothing may appear beside the clone. The editor runs on SDL's dummy
# video driver, which opens no window, so it ends at once with its start-up line.
# Usage: spaced_checkout_test.sh SOURCE_DIR SCRATCH_DIR
set -euo pipefail
source=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/my projects"
checkout="$scratch/my projects/cursor editor"
git clone --quiet "$source" "$checkout"
status=0
fail() {
    echo "$*"
    status=1
}
# The build packages are there already; this test must not need a network.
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

left=$(cd "$scratch" && find . -mindepth 1 -maxdepth 2 ! -path "./my projects" \
    ! -path "./my projects/cursor editor" ! -path "./my cursors" | sort)
[[ -z "$left" ]] || fail "files beside the checkout: $left"
exit $status
