#!/bin/sh
# Start-up to the mapped window and resident memory once idle, of the previous release beside
# this build, on a virtual X server (xvfb-run), rounds alternating between the two.
# Usage: bench/startup.sh [build dir] [rounds]
# The previous release is built once into $build/previous-release from a worktree of its
# commit: the calculator as first released, before the exact libraries (FLINT, MPFR) came in.
set -eu
build=${1:-build}
rounds=${2:-20}
release=8d68bd9
root=$(cd "$(dirname "$0")/.." && pwd)
previous=$build/previous-release
if [ ! -x "$previous/build/src/ui/linearium" ]; then
  rm -rf "$previous"
  git -C "$root" worktree prune
  git -C "$root" worktree add --detach "$(realpath -m "$previous")" "$release" > /dev/null 2>&1
  cmake -S "$previous" -B "$previous/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLINEARIUM_TESTS=OFF -DLINEARIUM_BENCH=OFF > /dev/null
  cmake --build "$previous/build" --target linearium > /dev/null
fi
# The window under X as a user sees it, with no settings kept from an earlier run.
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
XDG_CONFIG_HOME=$config env -u QT_QPA_PLATFORM xvfb-run -a \
  "$build/bench/startup_probe" "$rounds" 1000 "$previous/build/src/ui/linearium" \
  "$build/src/ui/linearium" 2>&1 | grep -v '^QStandardPaths'
