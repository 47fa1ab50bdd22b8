#!/bin/sh
# Reads a 481 by 481 network file and writes it back, with readnet/writnet
# and with a gfortran program doing the same job (one free-form read of all
# points, "(1p3e16.8)" writes), side by side; prints both timings and the
# ratios for the whole job and for the read alone (best of several runs).
# The same round trip as a formweld session (input, output, quit: the
# whole program, start-up and dialogue included) is timed against the same
# peer.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
runs=${RUNS:-5}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHULLSUITE_BENCH=ON >/dev/null
cmake --build "$build" --target bench_network bench_network_f formweld >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ours=$build/bench/network/bench_network
theirs=$build/bench/network/bench_network_f
"$ours" gen "$work/net.in"
printf 'input\nnet.in\noutput\nformweld.net\nquit\ny\n' >"$work/session.in"
now() { date +%s.%N; }
i=0
while [ "$i" -lt "$runs" ]; do
  "$ours" run "$work/net.in" "$work/ours.net" >>"$work/ours.txt"
  "$theirs" "$work/net.in" "$work/theirs.net" >>"$work/theirs.txt"
  t0=$(now)
  (cd "$work" && "$build/editor/formweld" <session.in >session.out)
  t1=$(now)
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "x %.4f\n", b - a }' >>"$work/formweld.txt"
  i=$((i + 1))
done
cmp -s "$work/ours.net" "$work/theirs.net" || { echo "outputs differ"; exit 1; }
cmp -s "$work/formweld.net" "$work/theirs.net" || { echo "formweld's output differs"; exit 1; }
best() { awk -v col="$2" 'NR == 1 || $col < m { m = $col } END { printf "%.4f", m }' "$1"; }
or=$(best "$work/ours.txt" 2); ot=$(best "$work/ours.txt" 4)
tr=$(best "$work/theirs.txt" 2); tt=$(best "$work/theirs.txt" 4)
echo "network file 481 x 481 ($(wc -c <"$work/net.in") bytes), best of $runs runs"
echo "                 read (s)   read+write (s)"
echo "readnet/writnet  $or     $ot"
echo "gfortran         $tr     $tt"
fw=$(best "$work/formweld.txt" 2)
awk -v a="$tr" -v b="$or" -v c="$tt" -v d="$ot" \
  'BEGIN { printf "ratio            %.1fx       %.1fx\n", a / b, c / d }'
awk -v c="$tt" -v f="$fw" \
  'BEGIN { printf "formweld input, output, quit: %.4f s, %.1fx the gfortran job\n", f, c / f }'
