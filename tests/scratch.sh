# Sourced by the shell tests: a scratch folder in $work, removed on exit, and fail().
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
