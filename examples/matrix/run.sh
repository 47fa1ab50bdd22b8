#!/usr/bin/env bash
# Runs the batch programs of the results side on the example run matrix:
#   collect gathers the fourth point (model speed 1.8 m/s) of the four runs
#   heeled 10 degrees with rudder (r10a00, r10r01, r10r02, r10r03 of
#   ../zeltro/fm) into one force-moment file, r10yaw.fm: a yaw sweep at one
#   speed;
#   casegen turns matrix.txt, the test matrix of those runs (heel 0, 10, 20;
#   yaw 0, 2, 4, 6 with rudder 0, 1, 2, 3; four speeds), into setmat.f.
# Each program runs in its own folder of the working folder, with its answers
# from collect.deck or casegen.stdin beside this script, and the files it
# wrote are listed after it.  The exit status is not 0 when a program fails
# or when a run of the deck gives no point.
# usage: run.sh BUILD-FOLDER [WORKING-FOLDER]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: run.sh BUILD-FOLDER [WORKING-FOLDER]}" && pwd)
work=${2:-$(mktemp -d)}
mkdir -p "$work"
work=$(cd "$work" && pwd)
status=0

# run <folder> <program> <answers> <file written>: the file of an earlier
# run goes first, so that the list shows only what this run wrote.  The
# program's standard output is kept in $said as well.
said=
run() {
  local dir=$1 prog=$2 answers=$3 out=$4 st=0
  rm -f "$dir/$out"
  echo "== $(basename "$prog") < $(basename "$answers")   (in $dir)"
  said=$(cd "$dir" && "$prog" < "$answers") || st=$?
  printf '%s\n\n' "$said"
  echo "== $(basename "$prog") ended with exit status $st; it wrote in $dir:"
  (cd "$dir" && ls -lU "$out" 2>/dev/null) || echo "   (no $out)"
  [ "$st" -eq 0 ] || status=$st
}

gather=$work/collect
mkdir -p "$gather/fm"
cp "$here"/../zeltro/fm/*.fm "$gather"/fm/
run "$gather" "$build/convert/collect" "$here/collect.deck" r10yaw.fm
if grep -q '^ error reading file' <<<"$said"; then
  echo "run.sh: a run of collect.deck gave no point" >&2
  status=1
fi
if [ -f "$gather/r10yaw.fm" ]; then
  echo "-- its points (speed, heel, yaw, dkeel, drudr, sink, trim, run type):"
  awk 'NF == 8 && $1 ~ /^-?[0-9]/' "$gather/r10yaw.fm"
fi

echo
gen=$work/casegen
mkdir -p "$gen"
cp "$here"/matrix.txt "$gen"/
run "$gen" "$build/convert/casegen" "$here/casegen.stdin" setmat.f
if [ -f "$gen/setmat.f" ]; then
  echo "-- its heel groups (heel, number of yaw groups):"
  grep -E '^      (heel|iyaw)\(ih\)=' "$gen/setmat.f" | paste -d ' ' - -
fi
exit "$status"
