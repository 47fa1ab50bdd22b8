#!/usr/bin/env bash
# Sets up, builds and runs the main job on the bundled example: ZELTRO over
# the example run matrix, collect and casegen on that matrix, a short
# FORMWELD session on the example hull, then the geometry chain on the
# example yacht (keelseam, alaseam, fairgen, patchkit, plotcast, gridcast).
# Set-up and build print one line each; their full output goes to a log of
# this run, shown and kept only when they fail.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/setup.sh
log=$(mktemp --tmpdir hullsuite-build.XXXXXX.log)
printf 'build: compiling the suite ... '
if { cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
     cmake --build build -j "$(nproc)"; } >"$log" 2>&1; then
  echo ok
  rm -f "$log"
else
  echo failed
  echo "---- the last 60 lines of $log:" >&2
  tail -n 60 "$log" >&2
  echo "---- the full output is kept in $log" >&2
  exit 1
fi
work=$(mktemp -d)
echo "== working directory: $work"
echo
bash examples/zeltro/run.sh "$root/build/postproc/zeltro" "$work/zeltro"
echo
bash examples/matrix/run.sh "$root/build" "$work/matrix"
echo
mkdir -p "$work/formweld"
cp examples/hull.net "$work/formweld/"
echo "== formweld on hull.net with examples/formweld-session.txt:"
(cd "$work/formweld" && "$root/build/editor/formweld" < "$root/examples/formweld-session.txt")
echo "== formweld wrote in $work/formweld:"
(cd "$work/formweld" && ls -l hull-aircraft.net)
if [ -f examples/geometry/run.sh ]; then
  echo
  bash examples/geometry/run.sh "$root/build" "$work/geometry"
fi
