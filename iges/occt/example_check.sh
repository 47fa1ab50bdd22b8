#!/bin/sh
# Runs patchkit on the example yacht with its scripted answers in a fresh
# folder and loads the type-128 export in OpenCASCADE's IGES reader.
# usage: example_check.sh PATCHKIT OCCT_CHECK EXAMPLE_FOLDER
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$3/yacht.igs" "$work/"
cd "$work"
"$1" < "$3/patchkit.stdin" > stdout.txt
# The reader keeps some allocations until the process ends: in a sanitizer
# build they are not this suite's leaks (patchkit above is checked).
ASAN_OPTIONS=detect_leaks=0 "$2" yacht128.igs 2
