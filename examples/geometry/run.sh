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
# answers from the .stdin file of the same name beside this script; one line
# per program names its exit status, the log of its screen output (beside
# its files) and the files it wrote, and the last line counts the failures.
# usage: run.sh BUILD-FOLDER [WORKING-FOLDER]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../programs.sh"
folders "$@"
nets=$here/../zeltro/geometry

seams=$work/seams
mkdir -p "$seams"
cp "$here"/keel.net "$nets"/wing.net "$nets"/bulb.net "$seams"/
run "$seams" "$build/intersect/keelseam" "$here/keelseam.stdin" keelseam.out keelseam.net
run "$seams" "$build/intersect/alaseam" "$here/alaseam.stdin" alaseam.out alaseam.net
run "$seams" "$build/fairing/fairgen" "$here/fairgen.stdin" \
    keel-trimmed.net bulb-faired.net wing-trimmed.net

iges=$work/patchkit
mkdir -p "$iges"
cp "$here"/yacht.igs "$iges"/
run "$iges" "$build/iges/patchkit" "$here/patchkit.stdin" \
    yacht128.igs yacht.net yacht.p3d yacht.dat yacht.grd

cast=$work/cast
mkdir -p "$cast"
# One database network file: the yacht with the keel, bulb and wing that
# fairgen wrote.
: > "$cast"/yacht.net
for f in "$nets"/hull.net "$seams"/keel-trimmed.net "$seams"/bulb-faired.net \
         "$seams"/wing-trimmed.net "$nets"/rudder.net "$nets"/frudder.net; do
  if [ -f "$f" ]; then cat "$f" >> "$cast"/yacht.net; fi
done
run "$cast" "$build/convert/plotcast" "$here/plotcast.stdin" yacht.dat
run "$cast" "$build/convert/gridcast" "$here/gridcast.stdin" yacht.grd

check check "$work/check_chain.log" "check_chain.py: cuts and new bulb on the bulb, all finite" \
      python3 "$here"/check_chain.py "$seams" "$iges"/yacht.net "$iges"/yacht.p3d "$iges"/yacht.dat \
      "$iges"/yacht.grd "$cast"/yacht.dat "$cast"/yacht.grd
finish "another folder: run.sh BUILD-FOLDER FOLDER"
