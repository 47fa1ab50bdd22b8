#!/usr/bin/env bash
# collect benchmark: generates zeltro's benchmark run matrix (3,602
# force-moment files of 51 points each), then gathers the last point of
# every file with collect and with a gfortran -O2 peer that reads and writes
# the same records.  Checks that both write the same collected file and
# standard output, and prints the best of three runs of each and the ratio.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${BUILD:-$root/build-bench}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHULLSUITE_BENCH=ON >/dev/null
cmake --build "$build" --target collect collect_peer >/dev/null
collect=$build/convert/collect
peer=$build/bench/collect/collect_peer

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$root/bench/zeltro/gen_matrix.py" "$work/runs"
nruns=$(ls "$work"/runs/*.fm | wc -l)
{
  printf 'c output base name\nall\nc run directory\nruns\nc point index (0: the last)\n0\nc runs\n'
  (cd "$work/runs" && ls -- *.fm | sed 's/\.fm$//')
} > "$work/deck.txt"
echo "run matrix: $nruns files, $(du -cm "$work"/runs/*.fm | tail -1 | cut -f1) MB"

mkdir "$work/a" "$work/b"
ln -s ../runs "$work/a/runs"
ln -s ../runs "$work/b/runs"
(cd "$work/a" && "$collect" < ../deck.txt > stdout)
(cd "$work/b" && "$peer" < ../deck.txt > stdout)
if ! cmp -s "$work/a/all.fm" "$work/b/all.fm" || ! cmp -s "$work/a/stdout" "$work/b/stdout"; then
  echo "collect and its peer disagree:" >&2
  diff "$work/a/all.fm" "$work/b/all.fm" | head -5 >&2 || true
  diff "$work/a/stdout" "$work/b/stdout" | head -5 >&2 || true
  exit 1
fi
echo "outputs agree: $(grep -c '' "$work/a/all.fm") records, $(( ($(grep -c '' "$work/a/all.fm") - 7) / 7 )) points"

# best elapsed seconds of five runs
measure() {
  local dir=$1 best="" t t0 t1
  shift
  for _ in 1 2 3 4 5; do
    t0=$(date +%s%N)
    (cd "$dir" && "$@" < ../deck.txt > /dev/null)
    t1=$(date +%s%N)
    t=$(awk -v a="$t0" -v b="$t1" 'BEGIN{printf "%.3f", (b - a) / 1e9}')
    if [ -z "$best" ] || awk "BEGIN{exit !($t < $best)}"; then best=$t; fi
  done
  echo "$best"
}
tc=$(measure "$work/a" "$collect")
tp=$(measure "$work/b" "$peer")
echo "collect:             $tc s"
echo "gfortran -O2 peer:   $tp s"
awk -v a="$tp" -v b="$tc" 'BEGIN{printf "ratio (peer / collect): %.2f (target >= 4)\n", a / b}'
