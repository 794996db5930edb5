#!/bin/sh
# Checks that puzzlerate answers every input line with one output line, in order, says why a
# line is not a puzzle, and exits 1 after any such line. Usage: check-puzzlerate.sh PUZZLERATE
set -u
puzzlerate=$1
. "$(dirname "$0")/../commandCheck.sh"

# input line, then the start of the line it must give
while IFS='|' read -r puzzle answer; do
    printf '%s\n' "$puzzle" >>"$scratch/in"
    printf '%s\n' "$answer" >>"$scratch/expected"
done <<'CASES'
000000000000000000000002030000003020001040000005000060030000004070080009620007000|-	not a puzzle	more than one solution
400030000000600800000000001000050090080000600070200000000102700503000040900000000	9.0|9.0	beyond	dynamic forcing chain
12345|-	not a puzzle	shorter than 81 characters
4000300000006008000000000010000500900800006000702000000001027005030000409000000x0|-	not a puzzle	a character other than
110030000000600800000000001000050090080000600070200000000102700503000040900000000|-	not a puzzle	a digit twice in a house
CASES
"$puzzlerate" <"$scratch/in" >"$scratch/out" 2>"$scratch/err"
status=$?
[ "$status" -eq 1 ] || fail "a run with bad lines exits with $status, not 1"
[ "$(wc -l <"$scratch/out")" -eq "$(wc -l <"$scratch/in")" ] || fail "$(wc -l <"$scratch/out") lines out for $(wc -l <"$scratch/in") in"
line=0
while IFS= read -r expected; do
    line=$((line + 1))
    got=$(sed -n "${line}p" "$scratch/out")
    case $got in
        "$expected"*) ;;
        *) fail "line $line gives '$got', not '$expected...'" ;;
    esac
done <"$scratch/expected"
grep -q "line 3 is not a puzzle with one solution: shorter than 81 characters" "$scratch/err" ||
    fail "the message names no line: $(head -n 1 "$scratch/err")"

sed -n 2p "$scratch/in" | "$puzzlerate" >/dev/null 2>&1 || fail "a run of good lines exits with $?"
"$puzzlerate" --summary <"$scratch/in" >"$scratch/summary" 2>/dev/null && fail "--summary with bad lines exits with 0"
grep -q "not a puzzle	4" "$scratch/summary" || fail "--summary counts: $(cat "$scratch/summary")"

finish puzzlerate
