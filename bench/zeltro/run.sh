#!/usr/bin/env bash
# zeltro benchmark: generates the full run matrix (r, k, w, n at 9 heels and
# 100 cases, plus ku and nu, 51 points each), then times zeltro's whole run
# on it side by side with two gfortran peers (fmread.f90): one that only
# reads the same files with the same formats, and one that reads them and
# then writes as many tables and zone files as zeltro, each of the same
# size, in zeltro's row formats, written over in place as Fortran writes a
# file it replaces.  Prints the best of three runs of each, zeltro's ratio
# against both, and zeltro's peak memory against the size of its run
# tables; once for each number form of the group values (gen_matrix.py):
# " 2.10000E+00" and "  0.21000E+01".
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

# The manifest of zeltro's outputs for the writing peer (see fmread.f90):
# each file's records, text as it stands and runs of rows in the format
# that zeltro writes rows of that width with in that kind of file.
make_manifest() {
  awk '
    function flush() { if (nrun > 0) print "R", nrun, nval, fmt; nrun = 0 }
    FNR == 1 { flush(); print "F " FILENAME }
    {
      f = ""; nv = 0; len = length($0)
      if ($0 ~ /^[-+ 0-9.E*]+$/) {
        if (FILENAME ~ /\.zon$/ && len == 145) { f = "(f5.2,4f5.1,2f10.5,2f10.4,2f10.5,f10.4,2f10.5,3f10.4)"; nv = 17 }
        if (FILENAME ~ /\.zon$/ && len == 72) { f = "(2f10.5,1p4e13.5)"; nv = 6 }
        if (FILENAME ~ /\.tab$/ && len == 145) { f = "(f5.2,4f5.1,2f10.5,5f10.4,5f10.5)"; nv = 17 }
        if (FILENAME ~ /\.tab$/ && len == 58) { f = "(8x,2f5.1,f10.5,f10.7,f10.4,f10.4)"; nv = 6 }
        if (FILENAME ~ /\.plot$/ && len == 225) { f = "(f5.2,4f5.1,20f10.5)"; nv = 25 }
      }
      if (f != "" && f == fmt && nrun > 0) { nrun++; next }
      flush()
      if (f != "") { fmt = f; nval = nv; nrun = 1; next }
      printf "T %5d %s\n", len, $0
    }
    END { flush() }' ./*.tab ./*.plot ./*.zon
}

# The sizes of zeltro's outputs, one line a file.
output_sizes() { wc -c ./*.tab ./*.plot ./*.zon | sort -k2; }

# One run matrix in the number form $1 of its group values.
bench_form() {
  local form=$1 dir=$work/$1
  python3 "$here/gen_matrix.py" "$dir" "$form"
  cd "$dir"
  echo "== number form $form: group values like \"$(sed -n 9p ./r00a00.fm | cut -c1-13)\""
  echo "run matrix: $(ls ./*.fm | wc -l) files, $(du -cm ./*.fm | tail -1 | cut -f1) MB"
  local tz mz tf tw
  # A first run writes the tables and zone files that the timed runs replace.
  "$zeltro" < deck.txt > /dev/null
  make_manifest > "$work/manifest.txt"
  output_sizes > "$work/sizes.txt"
  read -r tz mz <<< "$(measure "$zeltro")"
  read -r tf _ <<< "$(measure "$fmread")"
  read -r tw _ <<< "$(measure "$fmread" "$work/manifest.txt")"
  output_sizes | cmp -s - "$work/sizes.txt" ||
    { echo "the writing peer's files are not of the sizes of zeltro's"; exit 1; }
  tables_mb=$(awk 'BEGIN{printf "%.1f", (2*107 + 2*44) * 51*100*9 * 4 / 1e6}')
  echo "outputs: $(grep -c '^F ' "$work/manifest.txt") tables and zone files, $(awk '$2 != "total" { s += $1 } END { printf "%.1f", s / 1e6 }' "$work/sizes.txt") MB"
  echo "zeltro whole run:                  $tz s"
  echo "gfortran reading alone:            $tf s"
  echo "gfortran reading and writing:      $tw s"
  awk -v a="$tf" -v b="$tz" 'BEGIN{printf "ratio (reading / zeltro):          %.2f\n", a / b}'
  awk -v a="$tw" -v b="$tz" 'BEGIN{printf "ratio (reading and writing / zeltro): %.2f (target >= 6)\n", a / b}'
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
