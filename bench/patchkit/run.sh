#!/bin/sh
# patchkit's surface evaluation side by side with OpenCASCADE's
# Geom_BSplineSurface::D0: one rational surface at capacity (481 by 481
# control points, degree 8 both ways) evaluated at a 481 by 481 parameter
# grid by both in one run; the points must agree within 2e-6 of the size
# of the control net before the times and their ratio are printed.  Then
# the time of the whole option 4 on that surface: reading the IGES file,
# a 17 by 17 mesh with five refit passes each way, the network file.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
runs=${RUNS:-5}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHULLSUITE_BENCH=ON >/dev/null
cmake --build "$build" --target bench_patchkit patchkit >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bench=$build/bench/patchkit/bench_patchkit
"$bench" gen "$work/bench.igs"
"$bench" eval "$work/bench.igs" "$runs"
cat >"$work/answers" <<'ANSWERS'
1
bench.igs
4
0
1 1 1
1
1
capacity surface
0 0 0
17 1 1 1 0 0
17 1 1 1 0 0
5 5
0 0 0 0
0
3
bench.net
6
ANSWERS
best=
i=0
while [ "$i" -lt "$runs" ]; do
  t0=$(date +%s.%N)
  (cd "$work" && "$build/iges/patchkit" <answers >stdout.txt)
  t1=$(date +%s.%N)
  t=$(echo "$t0 $t1" | awk '{ printf "%.4f", $2 - $1 }')
  best=$(echo "$best $t" | awk '{ if (NF == 1 || $2 < $1) print $NF; else print $1 }')
  i=$((i + 1))
done
head -1 "$work/bench.net" | grep -q "   17   17" || { echo "no 17 by 17 mesh written"; exit 1; }
echo "option 4, 481 x 481 surface of degree 8, 17 x 17 mesh, 5 + 5 refits: $best s (best of $runs)"
