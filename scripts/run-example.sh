#!/usr/bin/env bash
# Sets up what the programs need (scripts/setup.sh programs: not what only
# the tests use), builds them and runs the main job on the bundled example:
# ZELTRO over the example run matrix, collect and casegen on that matrix, a
# short FORMWELD session on the example hull, then the geometry chain on the
# example yacht (keelseam, alaseam, fairgen, patchkit, plotcast, gridcast)
# and its check.
# Set-up and build print one line each; their full output goes to a log of
# this run, shown and kept only when they fail.  Then one line per program:
# its exit status, the log of its screen output (beside its files) and the
# files it wrote; a failed program shows the end of its log.  The last line
# counts the programs that ran and failed and names the working folder,
# which stays.  The exit status is 1 when anything failed.
# usage: bash scripts/run-example.sh [WORKING-FOLDER]
# Without a working folder, a new one in $TMPDIR (or /tmp).
set -euo pipefail
# A working folder given relative to where the command was started.
folder=${1:-}
case $folder in
  "" | /*) ;;
  *) folder=$PWD/$folder ;;
esac
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/setup.sh programs
log=$(mktemp --tmpdir hullsuite-build.XXXXXX.log)
# The ten programs alone (the target `programs`), whether or not the test
# command has turned the tests on in this build folder (BUILD_TESTING is off
# in a new one).
printf 'build: compiling the suite ... '
if { cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
     cmake --build build -j "$(nproc)" --target programs; } >"$log" 2>&1; then
  echo ok
  rm -f "$log"
else
  echo failed
  echo "---- the last 60 lines of $log:" >&2
  tail -n 60 "$log" >&2
  echo "---- the full output is kept in $log" >&2
  exit 1
fi
source examples/programs.sh
folders "$root/build" "$folder"
export EXAMPLES_TALLY
# The programs' folders are shown relative to the working folder.
cd "$work"
bash "$root/examples/zeltro/run.sh" "$root/build/postproc/zeltro" "$work/zeltro" || true
bash "$root/examples/matrix/run.sh" "$root/build" "$work/matrix" || true
mkdir -p "$work/formweld"
cp "$root/examples/hull.net" "$work/formweld/"
run "$work/formweld" "$root/build/editor/formweld" "$root/examples/formweld-session.txt" \
    hull-aircraft.net
bash "$root/examples/geometry/run.sh" "$root/build" "$work/geometry" || true
finish "another folder: bash scripts/run-example.sh FOLDER"
