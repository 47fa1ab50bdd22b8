#!/usr/bin/env bash
# Runs zeltro on the example: copies the force-moment files, the side-force
# table vpp.data, the old copies of the plot and VPP tables and the component
# geometry (into geometry/, the geometry directory that deck.txt names) to a
# working folder and runs zeltro there with deck.txt on standard input.  One
# line names its exit status, the log of its screen output (zeltro.log,
# beside its files) and the files it wrote; the last line says whether it
# failed.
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
source "$here/../programs.sh"
work=${2:-$(mktemp -d --tmpdir hullsuite-example.XXXXXX)}
mkdir -p "$work/geometry"
work=$(cd "$work" && pwd)
cp "$here"/fm/*.fm "$here"/vpp.data "$work"/
if [ -d "$here/old" ]; then cp "$here"/old/*.old "$work"/; fi
cp "$here"/geometry/*.net "$work"/geometry/
run "$work" "$zeltro" "$here/deck.txt" '*.tab' '*.plot' '*.zon'
finish "another folder: run.sh ZELTRO-PROGRAM FOLDER"
