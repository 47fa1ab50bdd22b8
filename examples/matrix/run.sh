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
source "$here/../programs.sh" "$@"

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
