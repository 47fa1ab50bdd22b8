#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks, for one of two sets:
#   programs  what building the ten programs and running the example's
#             check needs: a C++ compiler, CMake, Ninja, the reference BLAS
#             (fairgen links it) and Python 3 (the check uses its standard
#             library alone);
#   tests     all of it: the programs' set and what the tests use beside it
#             (GoogleTest, gfortran, SciPy, VTK, OpenCASCADE, faketime ...).
# usage: bash scripts/setup.sh [programs|tests]   (tests by default)
# Safe to run again: packages already present are left as they are.  Prints
# one line per step; the package manager's own output goes to a log of this
# run (the file SETUP_LOG names, else a new temporary file), shown and kept
# when a step fails, and a temporary one removed when all went well.  When
# another package manager run holds its lock (a fresh machine often runs one
# at boot), a step waits for it, up to SETUP_LOCK_WAIT seconds (300), and
# says so on its line.
set -euo pipefail
programs=(g++ cmake ninja-build libblas-dev python3)
tests=(
  "${programs[@]}" gfortran make libgtest-dev libgmock-dev
  python3-scipy python3-vtk9 faketime
  libocct-data-exchange-dev libocct-modeling-data-dev libocct-foundation-dev libtbb-dev
)
case ${1:-tests} in
  programs) pkgs=("${programs[@]}") ;;
  tests) pkgs=("${tests[@]}") ;;
  *) echo "usage: bash scripts/setup.sh [programs|tests]" >&2; exit 2 ;;
esac
lock_wait=${SETUP_LOCK_WAIT:-300}

# True when the last attempt failed only because another run held the
# package manager's lock.
locked_out() {
  tail -n 20 "$log" | grep -qE 'Could not get lock|Unable to acquire the dpkg frontend lock|Unable to lock (the administration )?directory'
}

step() {  # step <title> <command...>
  local title=$1 waited=0; shift
  printf 'setup: %s ... ' "$title"
  until "$@" >>"$log" 2>&1; do
    if locked_out && [ "$waited" -lt "$lock_wait" ]; then
      [ "$waited" -eq 0 ] && printf 'waiting for another package manager run to finish ... '
      sleep 2
      waited=$((waited + 2))
      continue
    fi
    echo failed
    echo "---- the last 40 lines of $log:" >&2
    tail -n 40 "$log" >&2
    echo "----" >&2
    exit 1
  done
  echo ok
}

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#pkgs[@]} packages present"
  exit 0
fi
log=${SETUP_LOG:-$(mktemp --tmpdir hullsuite-setup.XXXXXX.log)}
: >"$log"
# At the end a temporary log is removed after a run where all went well;
# after any other run the log is kept and named.
end() {
  local st=$?
  if [ "$st" -ne 0 ]; then
    echo "setup: the full output is kept in $log" >&2
  elif [ -z "${SETUP_LOG:-}" ]; then
    rm -f "$log"
  fi
  exit "$st"
}
trap end EXIT
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
step "updating the package lists" $SUDO apt-get update -q
step "installing ${missing[*]}" env DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${missing[@]}"
