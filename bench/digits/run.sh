#!/bin/sh
# Every float through the e (and f) fields of the record layer, against the
# digit routines the editors used before and against gfortran's runtime
# (digits_sweep, see sweep.cpp).  Too long for the test run: by hand.
#   sh bench/digits/run.sh                      every float, the five e fields
#                                               of the suite's files, gfortran too
#   sh bench/digits/run.sh --no-gfortran        the same against the old routine
#                                               alone (a few minutes)
#   sh bench/digits/run.sh --threads 4 '(f10.5)' --first 0x3f800000 --count 1000000
# Exit status 0 when every field agrees.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHULLSUITE_BENCH=ON >/dev/null
cmake --build "$build" --target digits_sweep digits_peer >/dev/null
exec "$build/bench/digits/digits_sweep" "$@"
