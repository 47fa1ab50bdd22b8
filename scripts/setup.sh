#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build and test the suite.
# Safe to run again: packages already present are left as they are.
set -euo pipefail
pkgs=(g++ gfortran cmake ninja-build make libgtest-dev libgmock-dev libblas-dev
      python3 python3-scipy python3-vtk9 faketime
      libocct-data-exchange-dev libocct-modeling-data-dev libocct-foundation-dev libtbb-dev)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
