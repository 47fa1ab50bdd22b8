# Sourced by the example scripts that take BUILD-FOLDER [WORKING-FOLDER]:
#   source "$(dirname "$0")/../programs.sh" "$@"
# sets $build and $work (absolute; a new temporary folder when no working
# folder is given), $status (0) and defines run.
set -euo pipefail
build=$(cd "${1:?usage: run.sh BUILD-FOLDER [WORKING-FOLDER]}" && pwd)
work=${2:-$(mktemp -d)}
mkdir -p "$work"
work=$(cd "$work" && pwd)
status=0

# run <folder> <program> <answers> <files written...>: runs the program in
# the folder with the answers on standard input and lists the files it wrote.
# The files of an earlier run go first, so that the list shows only what
# this run wrote.  A status other than 0 is kept in $status; the program's
# standard output is kept in $said as well.
said=
run() {
  local dir=$1 prog=$2 answers=$3 st=0 f written=() out
  shift 3
  for f in "$@"; do rm -f "$dir/$f"; done
  echo "== $(basename "$prog") < $(basename "$answers")   (in $dir)"
  out=$(mktemp)
  (cd "$dir" && "$prog" < "$answers") | tee "$out" || st=$?
  said=$(cat "$out")
  rm -f "$out"
  echo
  echo "== $(basename "$prog") ended with exit status $st; it wrote in $dir:"
  for f in "$@"; do
    if [ -e "$dir/$f" ]; then written+=("$f"); else echo "   (no $f)"; fi
  done
  if [ ${#written[@]} -gt 0 ]; then (cd "$dir" && ls -lU -- "${written[@]}"); fi
  echo
  [ "$st" -eq 0 ] || status=$st
}
