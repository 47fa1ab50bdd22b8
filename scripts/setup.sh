#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build and test the suite.
# Safe to run again: packages already present are left as they are.  Prints
# one line per step; the package manager's own output goes to a log, shown
# only when a step fails.
set -euo pipefail
pkgs=(
  g++ gfortran cmake ninja-build make libgtest-dev libgmock-dev libblas-dev
  python3 python3-scipy python3-vtk9 faketime
  libocct-data-exchange-dev libocct-modeling-data-dev libocct-foundation-dev libtbb-dev
)
log=${SETUP_LOG:-${TMPDIR:-/tmp}/hullsuite-setup.log}
: > "$log"

step() {  # step <title> <command...>
  local title=$1; shift
  printf 'setup: %s ... ' "$title"
  if "$@" >>"$log" 2>&1; then
    echo ok
  else
    echo failed
    echo "---- $log" >&2
    tail -n 40 "$log" >&2
    exit 1
  fi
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
