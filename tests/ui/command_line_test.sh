#!/usr/bin/env bash
# The command line of the real executable, with no display at all: --help and --version print
# and exit 0 without opening a window; an unknown option, a second argument and a file that
# cannot be read are refused with 2, before any window is needed.
set -u
program=$1
version=$2
fail=0
# Russian by default: no language from the caller's environment or kept configuration.
unset LANGUAGE
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@"; }
expect() {
  local what=$1 status=$2 pattern=$3
  shift 3
  local output actual
  output=$(run "$@" 2>&1)
  actual=$?
  if [ "$actual" -ne "$status" ] || ! grep -qE -e "$pattern" <<<"$output"; then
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
expect "second argument" 2 "^linearium: Unexpected argument 'b.csv'" a.csv b.csv
expect "missing file" 2 "^linearium: nowhere/matrix.csv: файл не найден$" nowhere/matrix.csv
expect "missing file, in English" 2 "^linearium: nowhere/matrix.csv: file not found$" \
  --lang en nowhere/matrix.csv
expect "unknown language" 2 "^linearium: unknown language 'fr': ru or en.$" --lang fr
dir=$(mktemp -d)
trap 'rm -rf "$dir" "$XDG_CONFIG_HOME"' EXIT
printf '1;2\n3\n' >"$dir/ragged.csv"
expect "ragged file" 2 "ragged.csv: строка 2: 1 ячеек вместо 2$" "$dir/ragged.csv"
LANGUAGE=en expect "ragged file, LANGUAGE=en" 2 "ragged.csv: line 2: 1 cells instead of 2$" "$dir/ragged.csv"
head -c 100 /dev/urandom >"$dir/binary.mtx"
printf '\0' >>"$dir/binary.mtx"
expect "binary file" 2 "binary.mtx: файл не является текстом$" "$dir/binary.mtx"
printf '1;2\n' >"$dir/good.csv"
expect "good file, no display" 1 "no display" "$dir/good.csv"
exit $fail
