#!/usr/bin/env bash
# Runs the geometry chain on the example yacht of ../zeltro/geometry:
#   keelseam and alaseam intersect the keel and the wing with the bulb;
#   fairgen trims the wing at the bulb and grids a new bulb from alaseam's
#   table (the example keel only just reaches the bulb's top, so fairgen is
#   run with the wing alone);
#   patchkit reads, lists, exports and meshes yacht.igs (hull and keel as
#   rational B-spline surfaces);
#   plotcast and gridcast convert the yacht's networks, with fairgen's new
#   bulb and trimmed wing, into one Tecplot and one Gridgen file.
# Each program runs in its own folder of the working folder, with its
# answers from the .stdin file of the same name beside this script.
# usage: run.sh BUILD-FOLDER [WORKING-FOLDER]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: run.sh BUILD-FOLDER [WORKING-FOLDER]}" && pwd)
work=${2:-$(mktemp -d)}
mkdir -p "$work"
work=$(cd "$work" && pwd)
nets=$here/../zeltro/geometry
status=0

run() {  # run <folder> <program> <answers>
  local dir=$1 prog=$2 answers=$3 st=0
  echo "== $(basename "$prog") < $(basename "$answers")   (in $dir)"
  (cd "$dir" && "$prog" < "$answers") || st=$?
  echo
  echo "== $(basename "$prog") ended with exit status $st"
  [ "$st" -eq 0 ] || status=$st
}

seams=$work/seams
mkdir -p "$seams"
cp "$nets"/keel.net "$nets"/wing.net "$nets"/bulb.net "$seams"/
run "$seams" "$build/intersect/keelseam" "$here/keelseam.stdin"
run "$seams" "$build/intersect/alaseam" "$here/alaseam.stdin"
run "$seams" "$build/fairing/fairgen" "$here/fairgen.stdin"
echo "-- written in $seams:"
ls -l "$seams"/keelseam.out "$seams"/keelseam.net "$seams"/alaseam.out "$seams"/alaseam.net \
      "$seams"/bulb-faired.net "$seams"/wing-trimmed.net 2>/dev/null || true

iges=$work/patchkit
mkdir -p "$iges"
cp "$here"/yacht.igs "$iges"/
run "$iges" "$build/iges/patchkit" "$here/patchkit.stdin"
echo "-- written in $iges:"
ls -l "$iges"/yacht128.igs "$iges"/yacht.net "$iges"/yacht.p3d "$iges"/yacht.dat \
      "$iges"/yacht.grd 2>/dev/null || true

cast=$work/cast
mkdir -p "$cast"
# One database network file: the yacht's networks, then the new bulb and
# the trimmed wing from fairgen.
cat "$nets"/*.net > "$cast"/yacht.net
for f in bulb-faired.net wing-trimmed.net; do
  if [ -f "$seams/$f" ]; then cat "$seams/$f" >> "$cast"/yacht.net; fi
done
run "$cast" "$build/convert/plotcast" "$here/plotcast.stdin"
run "$cast" "$build/convert/gridcast" "$here/gridcast.stdin"
echo "-- written in $cast:"
ls -l "$cast"/yacht.net "$cast"/yacht.dat "$cast"/yacht.grd 2>/dev/null || true
exit "$status"
