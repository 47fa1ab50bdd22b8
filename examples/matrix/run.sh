#!/usr/bin/env bash
# Runs the batch programs of the results side on the example run matrix:
#   collect gathers the fourth point (model speed 1.8 m/s) of the four runs
#   heeled 10 degrees with rudder (r10a00, r10r01, r10r02, r10r03 of
#   ../zeltro/fm) into one force-moment file, r10yaw.fm: a yaw sweep at one
#   speed;
#   casegen turns matrix.txt, the test matrix of those runs (heel 0, 10, 20;
#   yaw 0, 2, 4, 6 with rudder 0, 1, 2, 3; four speeds), into setmat.f.
# Each program runs in its own folder of the working folder, with its answers
# from collect.deck or casegen.stdin beside this script; one line per
# program names its exit status, the log of its screen output (beside its
# files) and the files it wrote, and the last line counts the failures.
# collect fails also when a run of the deck gives no point.  The exit
# status is 1 when a program failed.
# usage: run.sh BUILD-FOLDER [WORKING-FOLDER]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../programs.sh"
folders "$@"

gather=$work/collect
mkdir -p "$gather/fm"
cp "$here"/../zeltro/fm/*.fm "$gather"/fm/
run --fail-on '^ error reading file' "a run of collect.deck gave no point" \
    "$gather" "$build/convert/collect" "$here/collect.deck" r10yaw.fm

gen=$work/casegen
mkdir -p "$gen"
cp "$here"/matrix.txt "$gen"/
run "$gen" "$build/convert/casegen" "$here/casegen.stdin" setmat.f
finish "another folder: run.sh BUILD-FOLDER FOLDER"
