#!/usr/bin/env bash
# build.sh DIR [cmake options...] [-- targets...]: configures DIR (once) and builds the targets
# named after "--", or, without them, everything: the game, its demo data, the tests and the
# benchmarks. JOBS, when set, is the number of compile jobs (on a shared machine, say).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
options=() targets=()
while [ $# -gt 0 ]; do
  if [ "$1" = "--" ]; then shift; targets=("$@"); break; fi
  options+=("$1"); shift
done
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${options[@]+"${options[@]}"} >/dev/null
fi
build=(cmake --build "$dir")
if [ -n "${JOBS:-}" ]; then build+=(-j "$JOBS"); fi
for target in ${targets[@]+"${targets[@]}"}; do build+=(--target "$target"); done
"${build[@]}"
