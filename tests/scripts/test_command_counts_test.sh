#!/usr/bin/env bash
# scripts/test.sh with stand-ins for the set-up, cmake and ctest: a failed
# set-up, a failed build and a test run that gives no count each count as a
# failure in the last line, and the status is then 1; a run where all
# passes ends "N passed, 0 failed" with status 0.
set -uo pipefail
script=$(cd "$(dirname "$0")/../../scripts" && pwd)/test.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/scripts" "$work/bin"
cp "$script" "$work/tree/scripts/test.sh"
# What fails is set by $work/fail: setup, sanitizer-build or no-count.
cat > "$work/tree/scripts/setup.sh" <<X
#!/bin/sh
[ "\$(cat "$work/fail")" = setup ] && exit 1
echo "setup: all packages present"
X
cat > "$work/bin/cmake" <<X
#!/bin/sh
case "\$*" in
  *--build*build-san*) [ "\$(cat "$work/fail")" = sanitizer-build ] && exit 1 ;;
esac
exit 0
X
cat > "$work/bin/ctest" <<X
#!/bin/sh
if [ "\$(cat "$work/fail")" = no-count ]; then echo "Segmentation fault"; exit 139; fi
echo "100% tests passed, 0 tests failed out of 10"
X
chmod +x "$work/bin/cmake" "$work/bin/ctest"
bad=0
check() {  # check <what fails> <last line wanted> <status wanted>
  echo "$1" > "$work/fail"
  local out st
  out=$(PATH="$work/bin:$PATH" TMPDIR="$work" bash "$work/tree/scripts/test.sh" 2>/dev/null)
  st=$?
  local last=${out##*$'\n'}
  if [ "$last" != "$2" ] || [ "$st" -ne "$3" ]; then
    echo "with $1 failing: last line \"$last\", status $st; wanted \"$2\", status $3"
    bad=1
  fi
  rm -f "$work"/hullsuite-test.*.log
}
check nothing "20 passed, 0 failed" 0
check setup "0 passed, 1 failed" 1
check sanitizer-build "10 passed, 1 failed" 1
check no-count "0 passed, 2 failed" 1
exit $bad
