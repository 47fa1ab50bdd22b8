#!/usr/bin/env bash
# The examples' run scripts, as the run command uses them, on a build folder
# of stand-in programs: one line per program with its exit status, its log
# and the files it wrote; a failed program (an exit status other than 0, a
# collect run that gave no point, a program that is not there) is counted,
# the end of its log shown, and the script ends with status 1; the last
# line counts the programs and the failures and names the working folder.
# Each program's standard output and standard error go to its log.
set -uo pipefail
matrix=$(cd "$(dirname "$0")/../../examples/matrix" && pwd)/run.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/build/convert"
fails=0

# stand-in <collect's script body>: collect as given; casegen writes setmat.f.
stand_in() {
  rm -f "$work/build/convert/"*
  if [ -n "$1" ]; then printf '#!/bin/sh\n%s\n' "$1" > "$work/build/convert/collect"; fi
  printf '#!/bin/sh\ncat >/dev/null\necho "eof reached"\n: > setmat.f\n' \
    > "$work/build/convert/casegen"
  chmod +x "$work/build/convert/"*
}

# case <what> <collect's body> <status> <collect's line> <last line> [<also shown>]
case_() {
  local what=$1 st=0 out
  stand_in "$2"
  rm -rf "$work/run"
  out=$(cd "$work" && bash "$matrix" build run 2>&1) || st=$?
  local last
  last=$(tail -n 1 <<<"$out")
  if [ "$st" -ne "$3" ] ||
     ! grep -qE "$4" <<<"$out" ||
     ! grep -qE '^casegen +0 +run/casegen/casegen\.log +setmat\.f$' <<<"$out" ||
     ! grep -qE "$5" <<<"$last" ||
     ! grep -qF "files and logs kept in $work/run " <<<"$last" ||
     { [ -n "${6:-}" ] && ! grep -qF -- "$6" <<<"$out"; }; then
    echo "FAILED: $what (status $st)"
    echo "$out"
    fails=1
  fi
}

case_ "both pass" 'cat >/dev/null; : > r10yaw.fm' 0 \
  '^collect +0 +run/collect/collect\.log +r10yaw\.fm$' '^2 programs ran, 0 failed;'
case_ "collect ends with status 2" 'echo "on standard output"; echo "on standard error" >&2; exit 2' 1 \
  '^collect +2 +run/collect/collect\.log +FAILED: nothing \(not written: r10yaw\.fm\)$' \
  '^2 programs ran, 1 failed;' '    | on standard error'
case_ "a run of the deck gives no point" 'echo " error reading file fm/r10a00.fm"; : > r10yaw.fm' 1 \
  '^collect +0 +run/collect/collect\.log +FAILED: a run of collect\.deck gave no point; r10yaw\.fm$' \
  '^2 programs ran, 1 failed;'
case_ "collect is not there" '' 1 '^collect +127 +run/collect/collect\.log +FAILED: ' \
  '^2 programs ran, 1 failed;'

# The log holds standard output and standard error.
stand_in 'echo "on standard output"; echo "on standard error" >&2; exit 2'
rm -rf "$work/run"
(cd "$work" && bash "$matrix" build run) >/dev/null 2>&1
if [ "$(cat "$work/run/collect/collect.log" 2>&1)" != "$(printf 'on standard output\non standard error')" ]; then
  echo "FAILED: collect.log holds both streams"; cat "$work/run/collect/collect.log"; fails=1
fi

# With a tally of the caller's, the script adds to it and leaves the last
# line to the caller.
stand_in 'exit 2'
: > "$work/tally"
out=$(cd "$work" && EXAMPLES_TALLY=$work/tally bash "$matrix" build run 2>&1)
st=$?
if [ "$st" -ne 1 ] || grep -q 'programs ran' <<<"$out" ||
   [ "$(cat "$work/tally")" != "$(printf 'program failed collect\nprogram ok casegen')" ]; then
  echo "FAILED: a caller's tally (status $st)"; echo "$out"; cat "$work/tally"; fails=1
fi
exit "$fails"
