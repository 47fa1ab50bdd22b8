#!/usr/bin/env bash
# scripts/setup.sh with a package manager whose lock another run holds:
# it waits, says so on its line, and goes on once the lock is free; a lock
# held past the wait, or another failure, fails with the log.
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
exit $fails
