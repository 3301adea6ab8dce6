#!/usr/bin/env bash
# Runs the same races with two race traces, the native build's and the WebAssembly build's under
# node, and compares their output byte for byte, what the program shows and says included; each
# trace must hold a whole race.
#   compare_builds.sh NATIVE_RACE_TRACE OTHER_TRACE_COMMAND...
set -euo pipefail

fail() {
    echo "FAIL: $1" >&2
    exit 1
}

native=$1
shift
other=("$@")
[ -x "$native" ] ||
    fail "no native race trace at \"$native\"; configure this build with -DNATIVE_RACE_TRACE=PATH"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Seeds at both ends of the range; stakes with fractions, a fortune that the payout takes to a
# fraction, and 400 digits, a stake beyond the range of numbers, which is refused with a message.
beyond_range=$(printf '9%.0s' {1..400})
races=(
    "ovalo 0 100 250 0 1000"
    "ovalo 20240601 12.5 999 1 0.25"
    "ovalo 18446744073709551615 5 $beyond_range 0.1 7"
    "sprintaro 0"
    "sprintaro 7"
    "sprintaro 18446744073709551615"
)

# A whole race of Ovalo ends with the first pass on which a car reaches the finish line, and the
# payout follows.
ovalo_race_is_whole() {
    awk '
        /^Ziellinie / { line = $2 }
        /^Durchgang / {
            passes++
            if (reached) bad = 1
            for (i = 3; i <= NF; i++) if ($i + 0 >= line) reached = 1
        }
        /^Vermögen: / { paid = 1 }
        END { exit !(line > 0 && passes > 100 && reached && !bad && paid) }' "$1"
}

# A whole race of Sprintaro ends with the winner named.
sprintaro_race_is_whole() {
    grep -q '^Takt ' "$1" && tail -n 1 "$1" | grep -Eq '^Sieger: Fahrzeug [1-4] \((ROT|GRÜN|BLAU|ORANGE)\)$'
}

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
