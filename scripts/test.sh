#!/usr/bin/env bash
# Sets up every package (scripts/setup.sh tests), builds and runs every
# test: once in a normal build and once under AddressSanitizer and
# UndefinedBehaviorSanitizer.  Prints one line per phase (set-up, normal
# build, its tests, sanitizer build, its tests); the full output of the
# builds and of ctest goes to a log of this run, removed when every phase
# passes.  When a phase fails the log is kept and named, and the run shows
# what the failing tests wrote and their names (for a build, the end of the
# log).  Test failures do not stop the run, so that the tests of both builds
# are counted; a failed set-up or build does.  The last line is the totals
# of both runs, "N passed, N failed" (with ", N skipped" after when a test
# was skipped), where a failed set-up, build or test run that gave no count
# of its tests counts as one failure; the exit status is 0 only when nothing
# failed.
# JOBS sets the number of parallel jobs (all processors by default).
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
log=$(mktemp --tmpdir hullsuite-test.XXXXXX.log) || exit 1
passed=0 failed=0 skipped=0 status=0
trap 'echo "interrupted" >&2; status=130; finish' INT TERM

totals() {
  local line="$passed passed, $failed failed"
  [ "$skipped" -gt 0 ] && line+=", $skipped skipped"
  echo "$line"
}

# Ends the run: the log is removed after a run where nothing failed, and
# named otherwise; the totals are the last line.
finish() {
  if [ "$status" -eq 0 ]; then
    rm -f "$log"
  else
    echo "the full output of this run is in $log" >&2
  fi
  totals
  exit "$status"
}

# The end of the log, after a failed phase.
show_log_end() {
  echo "---- the last 40 lines of $log:" >&2
  tail -n 40 "$log" >&2
  echo "----" >&2
}

# What ctest showed of the tests that failed (its line for each and the
# test's own output after it) in the output on standard input, up to 80
# lines.
show_failing_output() {
  local shown
  shown=$(awk '/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / { show = /\*\*\*/ && !/\*\*\*Skipped/ }
               /^ *Start +[0-9]+: / || /^[0-9]+% tests passed/ { show = 0 }
               show')
  echo "---- what the failing tests wrote (all of it in $log):" >&2
  head -n 80 <<<"$shown" >&2
  local more=$(($(wc -l <<<"$shown") - 80))
  [ "$more" -gt 0 ] && echo "... and $more more lines" >&2
  echo "----" >&2
}

build() {  # build <title> <build folder> <cmake options...>
  local title=$1 dir=$2; shift 2
  printf 'build: %s ... ' "$title"
  echo "==== build: $title" >>"$log"
  if { cmake -S . -B "$dir" -G Ninja "$@" && cmake --build "$dir" -j "$jobs"; } \
       >>"$log" 2>&1 </dev/null; then
    echo ok
  else
    echo failed
    show_log_end
    failed=$((failed + 1))
    status=1
    finish
  fi
}

tests() {  # tests <title> <ctest arguments...>: runs ctest and counts its results
  local title=$1; shift
  printf 'tests: %s ... ' "$title"
  echo "==== tests: $title" >>"$log"
  local from st=0
  from=$(($(wc -l <"$log") + 1))
  ctest -j "$jobs" --output-on-failure "$@" >>"$log" 2>&1 </dev/null || st=$?
  # ctest's summary "N% tests passed, F tests failed out of T" counts a
  # skipped test as passed; the skipped ones are listed among the tests
  # that did not run, the failed ones (with those that could not be run)
  # under "The following tests FAILED:".
  local out summary total=0 fail=0 skip=0 names
  out=$(tail -n "+$from" "$log")
  summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' <<<"$out" |
            tail -n 1)
  if [ -n "$summary" ]; then
    fail=$(sed -E 's/.* ([0-9]+) tests? failed out of.*/\1/' <<<"$summary")
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
  fi
  skip=$(grep -cE '^[[:space:]]+[0-9]+ - .* \(Skipped\)$' <<<"$out")
  names=$(sed -n '/^The following tests FAILED:/,/^[^[:space:]]/ {
                   s/^[[:space:]]\{1,\}[0-9]\{1,\} - //p
                 }' <<<"$out")
  passed=$((passed + total - fail - skip))
  failed=$((failed + fail))
  skipped=$((skipped + skip))
  local line="$((total - fail - skip)) passed"
  [ "$fail" -gt 0 ] && line+=", $fail failed"
  [ "$skip" -gt 0 ] && line+=", $skip skipped"
  if [ -z "$summary" ]; then
    failed=$((failed + 1))
    echo "failed (ctest gave no count of its tests; status $st)"
  elif [ "$st" -ne 0 ] || [ "$fail" -gt 0 ]; then
    echo "$line"
    [ "$fail" -eq 0 ] && echo "ctest ended with status $st" >&2
  else
    echo "$line"
    return
  fi
  status=1
  if [ -n "$names" ]; then
    show_failing_output <<<"$out"
    echo "failed in the $title:" >&2
    sed 's/^/  /' <<<"$names" >&2
  else
    show_log_end
  fi
  # ctest stops at an interrupt and reports the tests it cut short: the
  # run ends there too.
  if grep -q '(INTERRUPT)$' <<<"$names"; then
    echo "interrupted" >&2
    status=130
    finish
  fi
}

# The set-up keeps and names its own log when it fails.
if ! bash scripts/setup.sh tests; then
  rm -f "$log"
  failed=1
  totals
  exit 1
fi
# Both builds make every test (BUILD_TESTING, off in a build to install).
# The tests that use gfortran as an oracle are part of every test run: a
# build without them fails rather than leaving them out.
build "normal build" build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
  -DHULLSUITE_FORTRAN_TESTS=ON
tests "normal build" --test-dir build
build "sanitizer build" build-san -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON -DBUILD_TESTING=ON \
  -DHULLSUITE_FORTRAN_TESTS=ON
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  tests "sanitizer build" --test-dir build-san -LE nosan
finish
