#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build and test the suite.
# Safe to run again: packages already present are left as they are.  Prints
# one line per step; the package manager's own output goes to a log, shown
# only when a step fails.  When another package manager run holds its lock
# (a fresh machine often runs one at boot), a step waits for it, up to
# SETUP_LOCK_WAIT seconds (300), and says so on its line.
set -euo pipefail
pkgs=(
  g++ gfortran cmake ninja-build make libgtest-dev libgmock-dev libblas-dev
  python3 python3-scipy python3-vtk9 faketime
  libocct-data-exchange-dev libocct-modeling-data-dev libocct-foundation-dev libtbb-dev
)
log=${SETUP_LOG:-${TMPDIR:-/tmp}/hullsuite-setup.log}
lock_wait=${SETUP_LOCK_WAIT:-300}
: > "$log"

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
    echo "---- $log" >&2
    tail -n 40 "$log" >&2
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
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
step "updating the package lists" $SUDO apt-get update -q
step "installing ${missing[*]}" env DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${missing[@]}"
