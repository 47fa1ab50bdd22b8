# Shared by the run command (scripts/run-example.sh) and the examples' run
# scripts, sourced:
#   source "$(dirname "$0")/../programs.sh"
# run (a program on its answers) and check (a script that checks outputs)
# print one line each: the name, its exit status, where its screen output
# was kept and the files it wrote.  The screen output, standard output and
# standard error together, goes to <name>.log beside the files.  Every
# result is counted in a tally; finish prints the closing line (how many
# ran, how many failed, where the working folder is) and exits with status
# 1 when any failed.  A caller that runs several scripts keeps one tally
# for all of them: it exports EXAMPLES_TALLY naming the tally file, and the
# scripts then leave the closing line to it.
set -euo pipefail

# folders BUILD-FOLDER [WORKING-FOLDER]: sets $build and $work, absolute;
# without a working folder, a new temporary one.
folders() {
  build=$(cd "${1:?usage: run.sh BUILD-FOLDER [WORKING-FOLDER]}" && pwd)
  work=${2:-$(mktemp -d --tmpdir hullsuite-example.XXXXXX)}
  mkdir -p "$work"
  work=$(cd "$work" && pwd)
}

if [ -z "${EXAMPLES_TALLY:-}" ]; then
  tally_owner=1
  EXAMPLES_TALLY=$(mktemp --tmpdir hullsuite-tally.XXXXXX)
  trap 'rm -f "$EXAMPLES_TALLY"' EXIT
else
  tally_owner=0
fi

# A path as the user sees it: relative to the folder the script was started
# in when it lies below it.
shown() {
  case $1 in
    "$PWD"/*) echo "${1#"$PWD"/}" ;;
    *) echo "$1" ;;
  esac
}

# result <program|check> <name> <status> <ok|failed> <log> <what it
# wrote>: one line and one tally entry.  A failure shows the end of the log
# below its line.
result() {
  local kind=$1 name=$2 st=$3 verdict=$4 log=$5 what=$6
  if [ ! -s "$EXAMPLES_TALLY" ]; then
    printf '%-9s %-5s %-34s %s\n' program exit "screen output" "files written"
  fi
  [ "$verdict" = ok ] || what="FAILED: $what"
  printf '%-9s %-5s %-34s %s\n' "$name" "$st" "$(shown "$log")" "$what"
  echo "$kind $verdict $name" >>"$EXAMPLES_TALLY"
  if [ "$verdict" != ok ]; then
    tail -n 5 "$log" | sed 's/^/    | /'
  fi
}

# run [--fail-on PATTERN REASON] <folder> <program> <answers> <files...>:
# runs the program in the folder with the answers on standard input.  The
# files are names or shell patterns of what it writes there: those of an
# earlier run go first, so that the line shows only what this run wrote.
# The run fails on a status other than 0, or when a line of its screen
# output matches PATTERN (grep -E), with REASON on its line.
run() {
  local pattern= reason=
  if [ "$1" = --fail-on ]; then pattern=$2 reason=$3; shift 3; fi
  local dir=$1 prog=$2 answers=$3 st=0 name f got=() missing=() what
  shift 3
  name=$(basename "$prog")
  local log=$dir/$name.log
  for f in "$@"; do (cd "$dir" && eval "rm -f -- $f"); done
  (cd "$dir" && "$prog" < "$answers") >"$log" 2>&1 || st=$?
  for f in "$@"; do
    local n
    n=$(cd "$dir" && { eval "ls -d -- $f" 2>/dev/null || true; } | wc -l)
    case $f in
      *'*'*) got+=("$n $f") ;;
      *) if [ "$n" -gt 0 ]; then got+=("$f"); else missing+=("$f"); fi ;;
    esac
  done
  what=nothing
  if [ ${#got[@]} -gt 0 ]; then what=$(IFS=,; echo "${got[*]}" | sed 's/,/, /g'); fi
  [ ${#missing[@]} -eq 0 ] || what+=" (not written: ${missing[*]})"
  local verdict=ok
  if [ "$st" -ne 0 ]; then
    verdict=failed
  elif [ -n "$pattern" ] && grep -qE -- "$pattern" "$log"; then
    verdict=failed what="$reason; $what"
  fi
  result program "$name" "$st" "$verdict" "$log" "$what"
}

# check <name> <log> <what it checks> <command...>: runs a check of the
# outputs with its screen output in the log.
check() {
  local name=$1 log=$2 what=$3 st=0 verdict=ok
  shift 3
  "$@" >"$log" 2>&1 || st=$?
  [ "$st" -eq 0 ] || verdict=failed
  result check "$name" "$st" "$verdict" "$log" "$what"
}

# counted <kind>: "N programs" (or checks) of the tally.
counted() {
  local n
  n=$(grep -c "^$1 " "$EXAMPLES_TALLY" || true)
  if [ "$n" -eq 1 ]; then echo "1 $1"; else echo "$n ${1}s"; fi
}

# finish <how to choose the folder>: the closing line, when this script
# keeps the tally, and the exit status: 1 when anything failed.
finish() {
  local ran failed
  ran=$(counted program)
  if grep -q '^check ' "$EXAMPLES_TALLY"; then ran+=" and $(counted check)"; fi
  failed=$(grep -c '^[a-z]* failed ' "$EXAMPLES_TALLY" || true)
  if [ "$tally_owner" -eq 1 ]; then
    echo "$ran ran, $failed failed; files and logs kept in $work ($1)"
  fi
  [ "$failed" -eq 0 ] || exit 1
  exit 0
}
