#!/usr/bin/env bash
# Sets up, builds and runs the main job on the bundled example: ZELTRO over
# the example run matrix, then a short FORMWELD session on the example hull.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target zeltro formweld
work=$(mktemp -d)
echo "== working directory: $work"
if [ -f examples/zeltro/run.sh ]; then
  bash examples/zeltro/run.sh "$PWD/build/postproc/zeltro" "$work/zeltro"
fi
if [ -f examples/formweld-session.txt ]; then
  mkdir -p "$work/formweld"
  cp examples/hull.net "$work/formweld/"
  (cd "$work/formweld" && "$root/build/editor/formweld" < "$root/examples/formweld-session.txt")
  echo "== formweld wrote:"; ls -l "$work/formweld"
fi
