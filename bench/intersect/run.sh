#!/bin/sh
# alaseam and keelseam on a keel and a bulb that fill the work array, side
# by side with a gfortran -O2 program of the same search (seam_peer.f90,
# same loop order, same single precision arithmetic); checks that the
# tables are byte-identical, then prints the best of several runs of each
# and the ratios.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
runs=${RUNS:-3}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHULLSUITE_BENCH=ON >/dev/null
cmake --build "$build" --target alaseam keelseam seam_peer >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/gen_networks.py" "$work"
cd "$work"

# best elapsed seconds of $runs runs of a command reading stdin
best() {
  b=""
  i=0
  while [ "$i" -lt "$runs" ]; do
    s=$(date +%s.%N)
    "$@" <stdin >/dev/null
    e=$(date +%s.%N)
    t=$(awk -v s="$s" -v e="$e" 'BEGIN { printf "%.3f", e - s }')
    if [ -z "$b" ] || awk -v t="$t" -v b="$b" 'BEGIN { exit !(t < b) }'; then b=$t; fi
    i=$((i + 1))
  done
  echo "$b"
}

tk=$(best "$build/intersect/keelseam")
tkp=$(best "$build/bench/intersect/seam_peer" best peer_keel.out)
ta=$(best "$build/intersect/alaseam")
tap=$(best "$build/bench/intersect/seam_peer" first peer_ala.out)
cmp -s keelseam.out peer_keel.out || { echo "keelseam table differs from the peer's"; exit 1; }
cmp -s alaseam.out peer_ala.out || { echo "alaseam table differs from the peer's"; exit 1; }
hits=$(awk 'NR > 1 && $1 != 0' keelseam.out | wc -l)
echo "keel 279 x 199 points, bulb 121 x 121 (14400 panels): 499880 of 500000 values;"
echo "tables identical ($hits of 199 rows with an intersection); best of $runs runs"
echo "                      ours (s)   gfortran -O2 (s)   ratio"
awk -v a="$tk" -v b="$tkp" 'BEGIN { printf "keelseam (all)        %7.3f    %7.3f            %.1fx\n", a, b, b / a }'
awk -v a="$ta" -v b="$tap" 'BEGIN { printf "alaseam (first hit)   %7.3f    %7.3f            %.1fx\n", a, b, b / a }'
