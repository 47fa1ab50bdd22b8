#!/usr/bin/env bash
# Runs zeltro on the example run matrix: copies the force-moment files to a
# scratch folder, runs zeltro there with deck.txt on standard input, and lists
# the tables it wrote.
# usage: run.sh [ZELTRO-PROGRAM [WORKING-FOLDER]]
# Without a program, build/postproc/zeltro of the repository is used (built
# when missing); without a folder, a new temporary folder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
zeltro=${1:-$root/build/postproc/zeltro}
if [ ! -x "$zeltro" ]; then
  cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
  cmake --build "$root/build" --target zeltro >/dev/null
fi
work=${2:-$(mktemp -d)}
mkdir -p "$work"
cp "$here"/fm/*.fm "$work"/
cd "$work"
"$zeltro" < "$here/deck.txt"
echo
echo "== zeltro wrote in $work:"
ls -l ./*.tab ./*.plot 2>/dev/null
echo "zone files: $(ls ./*.zon | wc -l)"
