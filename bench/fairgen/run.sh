#!/usr/bin/env bash
# fairgen benchmark: the keel case of the end-to-end tests with 100000
# sweeps in each stage, run by fairgen and, side by side, by a gfortran -O2
# program of the same sweep, control, angle and initial-grid routines that
# starts from the same boundary lines (dumped by bench_fairgen_dump).  Checks
# that the bulb networks are byte-identical and the iteration lines the
# same, then prints the best of three runs of each, the ratio and the peak
# memory.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${BUILD:-$root/build-bench}
nit=${NIT:-100000}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHULLSUITE_BENCH=ON >/dev/null
cmake --build "$build" --target fairgen bench_fairgen_dump bench_fairgen_f >/dev/null
fairgen=$build/fairing/fairgen
dump=$build/bench/fairgen/bench_fairgen_dump
peer=$build/bench/fairgen/bench_fairgen_f

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
case_dir=$root/tests/e2e/fairgen/keel
python3 "$root/tests/e2e/fairgen/fixtures.py" "$work"
sed "s/^40 1.0\$/$nit 1.0/; s/^40 1.0 0.1 0.1\$/$nit 1.0 0.1 0.1/" "$case_dir/stdin" >"$work/deck"
cd "$work"
"$dump" grid.dump <deck >/dev/null

# best elapsed seconds and largest peak resident set (kB) of three runs
measure() {
  local out=$1 in=$2 best="" peak=0 t m
  shift 2
  for _ in 1 2 3; do
    /usr/bin/time -f "%e %M" -o time.txt "$@" <"$in" >"$out"
    read -r t m <time.txt
    if [ -z "$best" ] || awk "BEGIN{exit !($t < $best)}"; then best=$t; fi
    if [ "$m" -gt "$peak" ]; then peak=$m; fi
  done
  echo "$best $peak"
}

read -r to mo <<<"$(measure ours.txt deck "$fairgen")"
read -r tp mp <<<"$(measure peer.txt /dev/null "$peer" grid.dump peer.net)"
cmp -s bulbnew.net peer.net || { echo "bulb networks differ"; exit 1; }
grep '^ iter' ours.txt | cmp -s - peer.txt || { echo "iteration lines differ"; exit 1; }
echo "keel case, imo x jmo = 21 x 9, nit1 = nit2 = $nit per half; bulb networks byte-identical"
echo "fairgen (whole run):        $to s   peak $mo kB"
echo "gfortran -O2 grid routines: $tp s   peak $mp kB"
awk -v a="$tp" -v b="$to" 'BEGIN{printf "ratio (gfortran / fairgen): %.2f (goal >= 1.5)\n", a / b}'
