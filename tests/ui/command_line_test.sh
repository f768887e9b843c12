#!/usr/bin/env bash
# The command line of the real executable, with no display at all: --help and --version print
# and exit 0 without opening a window; an unknown option or an argument is refused with 2.
set -u
program=$1
version=$2
fail=0
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@"; }
expect() {
  local what=$1 status=$2 pattern=$3
  shift 3
  local output actual
  output=$(run "$@" 2>&1)
  actual=$?
  if [ "$actual" -ne "$status" ] || ! grep -qE "$pattern" <<<"$output"; then
    echo "FAIL ($what): status $actual, output:"
    printf '%s\n' "$output"
    fail=1
  else
    echo "ok ($what)"
  fi
}
expect "--help" 0 '^Usage: linearium \[options\]' --help
expect "-h" 0 '--version' -h
expect "--version" 0 "^linearium $version\$" --version
expect "unknown option" 2 "^linearium: Unknown option 'frobnicate'" --frobnicate
expect "stray argument" 2 "^linearium: Unexpected argument 'matrix.txt'" matrix.txt
exit $fail
