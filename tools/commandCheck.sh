# What a tool's command-line check shares, sourced by each: a scratch folder removed on exit,
# `fail` to count a failed check, and `finish NAME` to say the outcome and exit with it.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
finish() {
    [ "$failures" -eq 0 ] || exit 1
    echo "$1 command line: all checks pass"
}
