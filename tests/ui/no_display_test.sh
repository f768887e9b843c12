#!/usr/bin/env bash
# Starts the calculator where no window can open and checks that it says so in one line and
# exits with status 1 (not an abort, whose status is 134).
set -u
program=$1
fail=0
check() {
  local what=$1
  shift
  local output status
  output=$(env -u WAYLAND_DISPLAY "$@" "$program" 2>&1 >/dev/null)
  status=$?
  local lines
  lines=$(printf '%s\n' "$output" | grep -c .)
  if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -q '^linearium: ' <<<"$output"; then
    echo "FAIL ($what): status $status, $lines lines:"
    printf '%s\n' "$output"
    fail=1
  else
    echo "ok ($what): $output"
  fi
}
check "display that is not there" env -u QT_QPA_PLATFORM DISPLAY=:4711
check "unknown platform" env QT_QPA_PLATFORM=nonesuch DISPLAY=
check "no display at all" env -u QT_QPA_PLATFORM -u DISPLAY
exit $fail
