#!/usr/bin/env bash
# The real executable opens its window and waits for the user without the exact libraries in
# memory: they load at the first exact value (tests/lazy_libraries_test.cpp covers the load).
set -u
program=$1
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME
trap 'kill -9 "$pid" 2>/dev/null; rm -rf "$XDG_CONFIG_HOME"' EXIT
QT_QPA_PLATFORM=offscreen "$program" &
pid=$!
# Past the start-up and the first idle work (the memory reserve fills in as the window idles).
sleep 2
if ! kill -0 "$pid" 2>/dev/null; then
  echo "FAIL: the program is not running"
  exit 1
fi
if ! grep -q libQt6Widgets "/proc/$pid/maps"; then
  echo "FAIL: the window's libraries are not mapped: this looks at the wrong process"
  exit 1
fi
loaded=$(grep -oE 'lib(gmp|gmpxx|mpfr|flint|flint-arb)\.so[^ ]*' "/proc/$pid/maps" | sort -u)
if [ -n "$loaded" ]; then
  echo "FAIL: loaded at start-up: $loaded"
  exit 1
fi
echo "ok: no exact library in memory while the window waits"
