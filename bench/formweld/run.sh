#!/bin/sh
# Times a scripted formweld session on a 481 by 481 hull network: input,
# respline of every i line and then every j line to 481 points with even
# spacing, output, quit.  The same session without the two resplines is
# timed too, so the respline share can be told apart from the file work.
# Prints the best of RUNS runs (default 5) of each.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
runs=${RUNS:-5}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHULLSUITE_BENCH=ON >/dev/null
cmake --build "$build" --target formweld bench_formweld_hull >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/formweld/bench_formweld_hull" "$work/hull.net"
printf 'input\nhull.net\nrespline\ni\n481\n1\nrespline\nj\n481\n1\noutput\nout.net\nquit\ny\n' \
  >"$work/respline.in"
printf 'input\nhull.net\noutput\nout.net\nquit\ny\n' >"$work/copy.in"
now() { date +%s.%N; }
session() {  # session <stdin> <commands that must succeed> <timings file>
  rm -f "$work/out.net"
  t0=$(now)
  (cd "$work" && "$build/editor/formweld" <"$1" >"$work/session.out")
  t1=$(now)
  oks=$(grep -c -F ' ***********************************  OK' "$work/session.out" || true)
  [ "$oks" -eq "$2" ] && [ -s "$work/out.net" ] || { echo "session $1 failed"; exit 1; }
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.4f\n", b - a }' >>"$3"
}
i=0
while [ "$i" -lt "$runs" ]; do
  session "$work/respline.in" 4 "$work/respline.txt"
  session "$work/copy.in" 2 "$work/copy.txt"
  i=$((i + 1))
done
best() { sort -n "$1" | head -n 1; }
r=$(best "$work/respline.txt")
c=$(best "$work/copy.txt")
echo "formweld on a 481 x 481 network ($(wc -c <"$work/hull.net") bytes), best of $runs runs"
echo "input, respline i and j to 481 points, output:  $r s"
echo "input, output only:                             $c s"
awk -v r="$r" -v c="$c" 'BEGIN { printf "two resplines of 962 lines:                     %.4f s\n", r - c }'
