#!/usr/bin/env bash
# The packages each command's set-up asks for, with a package manager that
# records what it is asked to install: the run command (run-example.sh)
# asks only for what the programs and the example's check need, the test
# command (test.sh) for every package, and a package already present is
# never asked for.  cmake fails at once, so that neither command goes past
# its set-up.
set -uo pipefail
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/tree/scripts" "$work/tmp"
cp "$scripts/setup.sh" "$scripts/run-example.sh" "$scripts/test.sh" "$work/tree/scripts/"
# dpkg-query finds the packages listed in $work/present; apt-get writes the
# packages of an install to $work/asked.
cat > "$work/bin/dpkg-query" <<X
#!/bin/sh
for p; do :; done
grep -qx "\$p" "$work/present" && printf 'install ok installed'
exit 0
X
cat > "$work/bin/apt-get" <<X
#!/bin/sh
[ "\$1" = install ] || exit 0
shift 3
echo "\$*" > "$work/asked"
X
printf '#!/bin/sh\necho 0\n' > "$work/bin/id"
printf '#!/bin/sh\nexit 1\n' > "$work/bin/cmake"
chmod +x "$work/bin/"*

programs="g++ cmake ninja-build libblas-dev python3"
rest="gfortran make libgtest-dev libgmock-dev python3-scipy python3-vtk9 faketime \
libocct-data-exchange-dev libocct-modeling-data-dev libocct-foundation-dev libtbb-dev"
fails=0
check() {  # check <what> <present packages> <wanted packages or "nothing"> <command...>
  local what=$1 present=$2 wanted=$3 asked=nothing
  shift 3
  tr ' ' '\n' <<<"$present" > "$work/present"
  rm -f "$work/asked"
  (cd "$work/tree" && PATH="$work/bin:$PATH" TMPDIR="$work/tmp" "$@") >"$work/out" 2>&1
  [ -f "$work/asked" ] && asked=$(cat "$work/asked")
  if [ "$asked" != "$wanted" ]; then
    echo "FAILED: $what: asked for \"$asked\", wanted \"$wanted\""
    cat "$work/out"
    fails=1
  fi
}
check "the run command on a bare machine" "" "$programs" bash scripts/run-example.sh
check "the test command on a bare machine" "" "$programs $rest" bash scripts/test.sh
check "the test command after the run command" "$programs" "$rest" bash scripts/test.sh
check "the run command after the test command" "$programs $rest" nothing \
  bash scripts/run-example.sh
check "the set-up without a set named" "" "$programs $rest" bash scripts/setup.sh
check "the set-up of an unknown set" "" nothing bash scripts/setup.sh everything
if ! grep -qx 'usage: bash scripts/setup.sh \[programs|tests\]' "$work/out"; then
  echo "FAILED: an unknown set shows no usage line"; cat "$work/out"; fails=1
fi
# The line of a machine that has them all names the set's count.
check "the programs' set present" "$programs" nothing bash scripts/setup.sh programs
if ! grep -qx 'setup: all 5 packages present' "$work/out"; then
  echo "FAILED: the programs' set present"; cat "$work/out"; fails=1
fi
exit $fails
