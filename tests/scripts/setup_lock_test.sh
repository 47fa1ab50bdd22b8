#!/usr/bin/env bash
# scripts/setup.sh with a package manager whose lock another run holds:
# it waits, says so on its line, and goes on once the lock is free; a lock
# held past the wait, or another failure, fails with the log.  Without
# SETUP_LOG each run has a log of its own in the temporary folder, removed
# after a run that went well, kept and named after one that failed.
set -uo pipefail
setup=$(cd "$(dirname "$0")/../../scripts" && pwd)/setup.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
# No package is installed; apt-get fails with the lock message while the
# count in $work/held is above 0, counting down, then succeeds.
cat > "$work/bin/dpkg-query" <<'X'
#!/bin/sh
exit 1
X
cat > "$work/bin/apt-get" <<X
#!/bin/sh
n=\$(cat "$work/held")
if [ "\$n" = fail ]; then echo "E: Unable to locate package nothing"; exit 100; fi
if [ "\$n" -gt 0 ]; then
  echo \$((n - 1)) > "$work/held"
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)"
  exit 100
fi
echo "done"
X
cat > "$work/bin/id" <<'X'
#!/bin/sh
echo 0
X
chmod +x "$work/bin/"*
fails=0
check() {  # check <what> <expected status> <expected line pattern> <held> [wait]
  echo "$4" > "$work/held"
  out=$(PATH="$work/bin:$PATH" SETUP_LOG="$work/log" SETUP_LOCK_WAIT=${5:-300} bash "$setup" 2>&1)
  st=$?
  if [ "$st" -ne "$2" ] || ! grep -qE "$3" <<<"$out"; then
    echo "FAILED: $1 (status $st)"; echo "$out"; fails=1
  fi
}
check "free lock" 0 '^setup: updating the package lists \.\.\. ok$' 0
check "lock held twice" 0 \
  '^setup: updating the package lists \.\.\. waiting for another package manager run to finish \.\.\. ok$' 2
check "lock held past the wait" 1 'waiting for another package manager run to finish \.\.\. failed' 9 2
check "lock held past the wait shows the log" 1 'Could not get lock' 9 2
check "another failure" 1 '^setup: updating the package lists \.\.\. failed$' fail
# A run's own log: none left after success; after a failure one, named.
mkdir "$work/tmp"
echo 0 > "$work/held"
PATH="$work/bin:$PATH" TMPDIR="$work/tmp" bash "$setup" >/dev/null 2>&1
if [ -n "$(ls -A "$work/tmp")" ]; then
  echo "FAILED: a run that went well left $(ls -A "$work/tmp")"; fails=1
fi
echo fail > "$work/held"
out=$(PATH="$work/bin:$PATH" TMPDIR="$work/tmp" bash "$setup" 2>&1)
logs=("$work"/tmp/hullsuite-setup.*.log)
if [ ${#logs[@]} -ne 1 ] || [ ! -f "${logs[0]}" ] ||
   ! grep -qF "setup: the full output is kept in ${logs[0]}" <<<"$out" ||
   ! grep -q 'Unable to locate package nothing' "${logs[0]}"; then
  echo "FAILED: a failed run's log"; echo "$out"; ls -A "$work/tmp"; fails=1
fi
exit $fails
