#!/bin/sh
# Reads a 481 by 481 network file and writes it back, with readnet/writnet
# and with a gfortran program doing the same job (one free-form read of all
# points, "(1p3e16.8)" writes), side by side; prints both timings and the
# ratios for the whole job and for the read alone (best of several runs).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
runs=${RUNS:-5}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHULLSUITE_BENCH=ON >/dev/null
cmake --build "$build" --target bench_network bench_network_f >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ours=$build/bench/network/bench_network
theirs=$build/bench/network/bench_network_f
"$ours" gen "$work/net.in"
i=0
while [ "$i" -lt "$runs" ]; do
  "$ours" run "$work/net.in" "$work/ours.net" >>"$work/ours.txt"
  "$theirs" "$work/net.in" "$work/theirs.net" >>"$work/theirs.txt"
  i=$((i + 1))
done
cmp -s "$work/ours.net" "$work/theirs.net" || { echo "outputs differ"; exit 1; }
best() { awk -v col="$2" 'NR == 1 || $col < m { m = $col } END { printf "%.4f", m }' "$1"; }
or=$(best "$work/ours.txt" 2); ot=$(best "$work/ours.txt" 4)
tr=$(best "$work/theirs.txt" 2); tt=$(best "$work/theirs.txt" 4)
echo "network file 481 x 481 ($(wc -c <"$work/net.in") bytes), best of $runs runs"
echo "                 read (s)   read+write (s)"
echo "readnet/writnet  $or     $ot"
echo "gfortran         $tr     $tt"
awk -v a="$tr" -v b="$or" -v c="$tt" -v d="$ot" \
  'BEGIN { printf "ratio            %.1fx       %.1fx\n", a / b, c / d }'
