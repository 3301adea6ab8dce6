#!/usr/bin/env bash
# Runs the same races with two race traces, the native build's and the WebAssembly build's under
# node, and compares their output byte for byte, what the program shows and says included; each
# trace must hold a whole race. Each RACES file, a game's race_trace/races.sh, adds its races to
# the array races and defines GAME_race_is_whole TRACE_FILE.
#   compare_builds.sh [--races RACES]... NATIVE_RACE_TRACE OTHER_TRACE_COMMAND...
set -euo pipefail

fail() {
    echo "FAIL: $1" >&2
    exit 1
}

race_files=()
while [ "${1:-}" = --races ]; do
    race_files+=("$2")
    shift 2
done
native=$1
shift
other=("$@")
[ -x "$native" ] ||
    fail "no native race trace at \"$native\"; configure this build with -DNATIVE_RACE_TRACE=PATH"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each game's races and its test of a whole race, from its folder.
races=()
for file in "${race_files[@]}"; do
    source "$file"
done
[ ${#races[@]} -gt 0 ] || fail "no races to run"

for race in "${races[@]}"; do
    read -r -a args <<<"$race"
    "$native" "${args[@]}" >"$work/native.out" 2>"$work/native.err" ||
        fail "native trace of \"$race\" failed: $(cat "$work/native.err")"
    "${other[@]}" "${args[@]}" >"$work/other.out" 2>"$work/other.err" ||
        fail "trace of \"$race\" by ${other[*]} failed: $(cat "$work/other.err")"
    "${args[0]}_race_is_whole" "$work/native.out" ||
        fail "the trace of \"$race\" holds no whole race: $(tail -n 3 "$work/native.out")"
    for stream in out err; do
        diff "$work/native.$stream" "$work/other.$stream" >"$work/diff" ||
            fail "the traces differ in \"$race\" (std$stream, < $native, > ${other[*]}):
$(head -n 20 "$work/diff")"
    done
    echo "same: ${args[0]}, seed ${args[1]} ($(grep -c -E '^(Durchgang|Takt) ' "$work/native.out") passes)"
done
echo "PASS"
