#!/bin/sh
# PARI/GP's exact inverse (1/M) of the benchmarks' data matrices at 20, 50 and 100, medians of
# five runs in milliseconds, to set beside `linearium_bench --benchmark_filter=ExactInverse`.
# Needs pari-gp (Debian's package; not needed to build or test the program).
# Usage: bench/inverse_gp.sh [build dir]
set -eu
build=${1:-build}
command -v gp > /dev/null || { echo "inverse_gp.sh: gp is not installed (pari-gp)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for n in 20 50 100; do
  "$build/bench/gp_matrix" "$n" 7 > "$work/m.gp"
  cat >> "$work/m.gp" <<'GP'
t = vector(5, i, gettime(); N = 1/M; gettime());
print(vecsort(t)[3]);
quit;
GP
  printf 'GP 1/M, %s x %s: %s ms\n' "$n" "$n" "$(gp -q -s 1G "$work/m.gp")"
done
