#!/bin/sh
# Checks the puzzlegen command line: help, clear errors for bad flags, and the same file for
# the same seed whatever the number of threads. Usage: check-puzzlegen.sh PUZZLEGEN
set -u
puzzlegen=$1
. "$(dirname "$0")/../commandCheck.sh"

"$puzzlegen" --help >"$scratch/help" 2>&1 || fail "--help exits with an error"
grep -q -- "--seed" "$scratch/help" || fail "--help does not describe --seed"

# flag, then a piece of the message it must give
while IFS='|' read -r flags message; do
    # shellcheck disable=SC2086
    "$puzzlegen" --output "$scratch/never.db" $flags >/dev/null 2>"$scratch/err"
    status=$?
    [ "$status" -eq 2 ] || fail "'$flags' exits with $status, not 2"
    grep -q -- "$message" "$scratch/err" || fail "'$flags' says: $(cat "$scratch/err")"
    [ -e "$scratch/never.db" ] && fail "'$flags' wrote a file"
done <<'CASES'
--sed 3|unknown option '--sed'
--seed|--seed needs a value
--seed twelve|bad value 'twelve' for --seed
--seed -1|bad value '-1' for --seed
--threads 0|bad value '0' for --threads
--per-level 10 --built-in 11|cannot exceed
CASES

# An output that cannot be written fails at once (a run this size would take minutes), with the
# reason, and leaves nothing behind.
mkdir "$scratch/folder"
while IFS='|' read -r output message; do
    timeout 20 "$puzzlegen" --per-level 100000 --output "$output" >/dev/null 2>"$scratch/err"
    status=$?
    [ "$status" -eq 1 ] || fail "output '$output' exits with $status, not 1"
    grep -q -- "cannot write $output: $message" "$scratch/err" || fail "output '$output' says: $(tail -n 1 "$scratch/err")"
    [ -e "$output.partial" ] && fail "output '$output' left $output.partial"
done <<CASES
$scratch/missing/gamedata.db|No such file or directory
$scratch/folder|it is a directory
CASES
[ -z "$(ls -A "$scratch/folder")" ] || fail "the folder given as output was written into"

"$puzzlegen" --seed 7 --per-level 12 --built-in 3 --threads 1 --output "$scratch/one.db" 2>"$scratch/log" \
    || fail "one thread: $(cat "$scratch/log")"
grep -q "left" "$scratch/log" || fail "no estimate of the time left on standard error"
"$puzzlegen" --seed 7 --per-level 12 --built-in 3 --threads 6 --output "$scratch/six.db" 2>/dev/null || fail "six threads"
cmp -s "$scratch/one.db" "$scratch/six.db" || fail "the file depends on the number of threads"
"$puzzlegen" --seed 8 --per-level 12 --built-in 3 --output "$scratch/other.db" 2>/dev/null || fail "seed 8"
cmp -s "$scratch/one.db" "$scratch/other.db" && fail "another seed gives the same file"
# The content version the game tells shipped databases apart by: SQLite's user_version, the
# header's four bytes at offset 60.
stamp() { od -An -tx1 -j60 -N4 "$1" | tr -d ' \n'; }
[ "$(stamp "$scratch/one.db")" != 00000000 ] || fail "the file carries no content version (user_version)"
[ "$(stamp "$scratch/one.db")" != "$(stamp "$scratch/other.db")" ] || fail "other puzzles carry the same content version"
for leftover in "$scratch/one.db-wal" "$scratch/one.db-shm" "$scratch/one.db.partial"; do
    [ -e "$leftover" ] && fail "left $leftover beside the database"
done

finish puzzlegen
