#!/usr/bin/env bash
# Runs zeltro on the example: copies the force-moment files, the side-force
# table vpp.data, the old copies of the plot and VPP tables and the component
# geometry (into geometry/, the geometry directory that deck.txt names) to a
# working folder, runs zeltro there with deck.txt on standard input, and
# lists every file it wrote.
# usage: run.sh [ZELTRO-PROGRAM [WORKING-FOLDER]]
# Without a program, build/postproc/zeltro of the repository is used (built
# when missing); without a folder, a new temporary folder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
zeltro=${1:-$root/build/postproc/zeltro}
if [ -n "${1:-}" ]; then
  # The program is run from the working folder: make its path absolute.
  case $zeltro in
    /*) ;;
    */*) zeltro=$PWD/$zeltro ;;
    *) zeltro=$(command -v "$zeltro" || echo "$PWD/$zeltro") ;;
  esac
  if [ ! -x "$zeltro" ]; then
    echo "run.sh: $1 is not an executable program" >&2
    exit 2
  fi
elif [ ! -x "$zeltro" ]; then
  cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
  cmake --build "$root/build" --target zeltro >/dev/null
fi
work=${2:-$(mktemp -d)}
mkdir -p "$work/geometry"
work=$(cd "$work" && pwd)
cp "$here"/fm/*.fm "$here"/vpp.data "$work"/
if [ -d "$here/old" ]; then cp "$here"/old/*.old "$work"/; fi
cp "$here"/geometry/*.net "$work"/geometry/
cd "$work"
# The outputs of an earlier run in this folder go, so that the list below
# shows only what this run wrote.
rm -f ./*.tab ./*.plot ./*.zon
status=0
"$zeltro" < "$here/deck.txt" || status=$?
echo
echo "== zeltro ended with exit status $status; it wrote in $work:"
echo "-- force tables and drag-polar fits:"
ls -lU ku.tab r.tab k.tab rtr.tab ktr.tab 2>/dev/null || true
echo "-- plot tables (compared with ku.plot.old, r.plot.old, k.plot.old):"
ls -lU ku.plot r.plot k.plot 2>/dev/null || true
echo "-- VPP tables at the side forces of vpp.data (compared with their .old copies):"
ls -lU rvpp.plot kvpp.plot 2>/dev/null || true
echo "-- Tecplot zone files ($(ls ./*.zon 2>/dev/null | wc -l)):"
ls -C -- *.zon 2>/dev/null || true
exit "$status"
