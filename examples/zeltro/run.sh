#!/usr/bin/env bash
# Runs zeltro on the example run matrix: copies the force-moment files to a
# scratch folder, runs zeltro there with deck.txt on standard input, and lists
# the tables it wrote.  ZELTRO may name the program; otherwise it is built in
# build/ of the repository.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
zeltro=${ZELTRO:-$root/build/postproc/zeltro}
if [ ! -x "$zeltro" ]; then
  cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
  cmake --build "$root/build" --target zeltro >/dev/null
fi
work=${1:-$(mktemp -d)}
mkdir -p "$work"
cp "$here"/fm/*.fm "$work"/
cd "$work"
"$zeltro" < "$here/deck.txt"
echo
echo "tables written in $work:"
ls -l ./*.tab ./*.plot 2>/dev/null
echo "zone files: $(ls ./*.zon | wc -l)"
