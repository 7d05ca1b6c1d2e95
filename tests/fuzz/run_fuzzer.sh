#!/usr/bin/env bash
# Runs the fuzz harnesses for the given number of seconds in all (default 600) from the committed
# seeds and the inputs earlier runs kept under build/fuzz/: the editor's input stream for half
# the time, random sessions run batched and slowly for a third, then the readers of saved files
# and cursor files for the rest. A fault stops the run; its input is left in build/fuzz/artifacts/
# to be kept in tests/fuzz/regressions/. Ends with one summary line for each harness, the
# editor's first.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-600}
root=$PWD
reader_seconds=$(( seconds / 6 > 0 ? seconds / 6 : 1 ))
batching_seconds=$(( seconds / 3 > 0 ? seconds / 3 : 1 ))
editor_seconds=$(( seconds - reader_seconds - batching_seconds > 0 ? seconds - reader_seconds - batching_seconds : 1 ))
mkdir -p "$root/build/fuzz/corpus" "$root/build/fuzz/reader_corpus" "$root/build/fuzz/batching_corpus" \
    "$root/build/fuzz/artifacts"
# The fuzz preset builds the editor's harness; the others are built here.
cmake --build "$root/build/fuzz" --target fuzz_reader fuzz_batching -j "$(nproc)" >/dev/null

# run_harness LABEL NAME LOG SECONDS KEPT SEEDS [OPTIONS...]: sets runs and cov, or prints the
# fault and stops the script.
run_harness() {
    local label=$1 name=$2 log=$root/build/fuzz/$3 time=$4 kept=$5 seeds=$6 status=0
    shift 6
    "$root/build/fuzz/tests/fuzz/$name" "$kept" "$seeds" \
        -max_total_time="$time" -timeout=10 -max_len=4096 -print_final_stats=1 \
        -artifact_prefix="$root/build/fuzz/artifacts/" "$@" >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1 || true)
    if [[ $status -ne 0 ]]; then
        tail -n 60 "$log"
        echo "$label: FAULT after ${runs:-?} runs; input in build/fuzz/artifacts/, log in ${log#"$root/"}"
        exit 1
    fi
}

run_harness fuzz fuzz_editor last_run.log "$editor_seconds" "$root/build/fuzz/corpus" "$root/tests/fuzz/corpus"
editor_line="fuzz: ${runs} runs in ${editor_seconds} s, no fault; $(ls "$root/build/fuzz/corpus" | wc -l) inputs kept in build/fuzz/corpus"
run_harness "fuzz batching" fuzz_batching batching_last_run.log "$batching_seconds" \
    "$root/build/fuzz/batching_corpus" "$root/tests/fuzz/corpus"
batching_line="fuzz batching: ${runs} sessions run batched and slowly in ${batching_seconds} s, none ending differently"
# The reader's seeds include cursor files of a few kilobytes.
run_harness "fuzz reader" fuzz_reader reader_last_run.log "$reader_seconds" "$root/build/fuzz/reader_corpus" \
    "$root/tests/fuzz/reader_corpus" -dict="$root/tests/fuzz/reader.dict" -max_len=16384
echo "$editor_line"
echo "$batching_line"
echo "fuzz reader: ${runs} runs in ${reader_seconds} s, no fault, ${cov:-cov: ?}; $(ls "$root/build/fuzz/reader_corpus" | wc -l) inputs kept in build/fuzz/reader_corpus"
