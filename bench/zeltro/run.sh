#!/usr/bin/env bash
# zeltro benchmark: generates the full run matrix (r, k, w, n at 9 heels and
# 100 cases, plus ku and nu, 51 points each), then times zeltro's whole run
# on it side by side with a Fortran program that only reads the same files
# with the same formats.  Prints the best of three runs of each, their ratio,
# and zeltro's peak memory against the size of its run tables; once for each
# number form of the group values (gen_matrix.py): " 2.10000E+00" and
# "  0.21000E+01".
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${BUILD:-$root/build-bench}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHULLSUITE_BENCH=ON >/dev/null
cmake --build "$build" --target zeltro zeltro_fmread zeltro_steps >/dev/null
zeltro=$build/postproc/zeltro
fmread=$build/bench/zeltro/zeltro_fmread

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=${RUNS:-3}

# best elapsed seconds and largest peak resident set (kB) of $runs runs;
# each run starts with the files of the one before on disk, as a user's
# second run in a folder does (its tables and zone files are replaced).
measure() {
  local best="" peak=0 t m
  for _ in $(seq "$runs"); do
    sync
    /usr/bin/time -f "%e %M" -o "$work/time.txt" "$@" < deck.txt > /dev/null
    read -r t m < "$work/time.txt"
    if [ -z "$best" ] || awk "BEGIN{exit !($t < $best)}"; then best=$t; fi
    if [ "$m" -gt "$peak" ]; then peak=$m; fi
  done
  echo "$best $peak"
}

# One run matrix in the number form $1 of its group values.
bench_form() {
  local form=$1 dir=$work/$1
  python3 "$here/gen_matrix.py" "$dir" "$form"
  cd "$dir"
  echo "== number form $form: group values like \"$(sed -n 9p ./r00a00.fm | cut -c1-13)\""
  echo "run matrix: $(ls ./*.fm | wc -l) files, $(du -cm ./*.fm | tail -1 | cut -f1) MB"
  local tz mz tf
  # A first run writes the tables and zone files that the timed runs replace.
  "$zeltro" < deck.txt > /dev/null
  read -r tz mz <<< "$(measure "$zeltro")"
  read -r tf _ <<< "$(measure "$fmread")"
  tables_mb=$(awk 'BEGIN{printf "%.1f", (2*107 + 2*44) * 51*100*9 * 4 / 1e6}')
  echo "zeltro whole run:          $tz s"
  echo "gfortran reading alone:    $tf s"
  awk -v a="$tf" -v b="$tz" 'BEGIN{printf "ratio (reading / zeltro):  %.2f (target >= 4)\n", a / b}'
  awk -v m="$mz" -v t="$tables_mb" \
    'BEGIN{printf "zeltro peak memory:        %.1f MB (run tables %s MB; limit %.1f MB)\n", m / 1000, t, t + 20}'
  echo "time by step (one run):"
  "$build/bench/zeltro/zeltro_steps" < deck.txt > /dev/null
  echo "tables written: $(ls ./*.tab ./*.plot 2>/dev/null | wc -l), zone files: $(ls ./*.zon | wc -l)"
  cd "$work"
  rm -rf "$dir"
}

bench_form scaled
bench_form fortran
