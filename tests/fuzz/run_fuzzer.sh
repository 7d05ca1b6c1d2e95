#!/usr/bin/env bash
# Runs the fuzz harness for the given number of seconds (default 600) from the committed seeds and
# the inputs earlier runs kept in build/fuzz/corpus. A fault stops the run; its input is left in
# build/fuzz/artifacts/ to be kept in tests/fuzz/regressions/. Ends with one summary line.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-600}
root=$PWD
harness=$root/build/fuzz/tests/fuzz/fuzz_editor
mkdir -p "$root/build/fuzz/corpus" "$root/build/fuzz/artifacts"
log=$root/build/fuzz/last_run.log

status=0
"$harness" "$root/build/fuzz/corpus" "$root/tests/fuzz/corpus" \
    -max_total_time="$seconds" -timeout=10 -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$root/build/fuzz/artifacts/" >"$log" 2>&1 || status=$?

runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
if [[ $status -ne 0 ]]; then
    tail -n 60 "$log"
    echo "fuzz: FAULT after ${runs:-?} runs; input in build/fuzz/artifacts/, log in build/fuzz/last_run.log"
    exit 1
fi
echo "fuzz: ${runs} runs in ${seconds} s, no fault; $(ls "$root/build/fuzz/corpus" | wc -l) inputs kept in build/fuzz/corpus"
