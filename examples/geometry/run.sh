#!/usr/bin/env bash
# Runs the geometry chain on the example yacht:
#   keelseam and alaseam intersect the keel (keel.net of this folder, the
#   example keel fin reaching into the bulb) and the wing of
#   ../zeltro/geometry with its bulb;
#   fairgen trims the keel and the wing at the bulb and grids a new bulb
#   whose top centreline follows the keel's footprint and whose
#   maximum-half-breadth row follows the wing's;
#   check_chain.py checks what a user looks at: the table rows and the cut
#   rows on the bulb, the new bulb's rows in order, no number that is not
#   finite in any output;
#   patchkit reads, lists, exports and meshes yacht.igs (hull and keel as
#   rational B-spline surfaces);
#   plotcast and gridcast convert the yacht (hull, trimmed keel, faired
#   bulb, trimmed wing, rudder, front rudder) into one Tecplot and one
#   Gridgen file.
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
cp "$here"/keel.net "$nets"/wing.net "$nets"/bulb.net "$seams"/
run "$seams" "$build/intersect/keelseam" "$here/keelseam.stdin"
run "$seams" "$build/intersect/alaseam" "$here/alaseam.stdin"
run "$seams" "$build/fairing/fairgen" "$here/fairgen.stdin"
echo "-- written in $seams:"
ls -l "$seams"/keelseam.out "$seams"/keelseam.net "$seams"/alaseam.out "$seams"/alaseam.net \
      "$seams"/keel-trimmed.net "$seams"/bulb-faired.net "$seams"/wing-trimmed.net 2>/dev/null || true

iges=$work/patchkit
mkdir -p "$iges"
cp "$here"/yacht.igs "$iges"/
run "$iges" "$build/iges/patchkit" "$here/patchkit.stdin"
echo "-- written in $iges:"
ls -l "$iges"/yacht128.igs "$iges"/yacht.net "$iges"/yacht.p3d "$iges"/yacht.dat \
      "$iges"/yacht.grd 2>/dev/null || true

cast=$work/cast
mkdir -p "$cast"
# One database network file: the yacht with the keel, bulb and wing that
# fairgen wrote.
: > "$cast"/yacht.net
for f in "$nets"/hull.net "$seams"/keel-trimmed.net "$seams"/bulb-faired.net \
         "$seams"/wing-trimmed.net "$nets"/rudder.net "$nets"/frudder.net; do
  if [ -f "$f" ]; then cat "$f" >> "$cast"/yacht.net; fi
done
run "$cast" "$build/convert/plotcast" "$here/plotcast.stdin"
run "$cast" "$build/convert/gridcast" "$here/gridcast.stdin"
echo "-- written in $cast:"
ls -l "$cast"/yacht.net "$cast"/yacht.dat "$cast"/yacht.grd 2>/dev/null || true

echo "== check_chain.py $seams"
python3 "$here"/check_chain.py "$seams" "$iges"/yacht.net "$iges"/yacht.p3d "$iges"/yacht.dat \
        "$iges"/yacht.grd "$cast"/yacht.dat "$cast"/yacht.grd || status=1
exit "$status"
