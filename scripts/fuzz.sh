#!/usr/bin/env bash
# fuzz.sh DIR [SECONDS]: builds the fuzzers with clang in DIR and runs each for SECONDS (30) over a
# copy of its seed corpus from tests/fuzz_corpus. Any crash, hang, leak or sanitizer report fails.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
seconds=${2:-30}
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DFLEECEWOLD_FUZZ=ON >/dev/null
fi
cmake --build "$dir" --target fuzz_xml fuzz_quests

export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1"
for fuzzer in fuzz_xml fuzz_quests; do
  corpus="$dir/$fuzzer-corpus"
  rm -rf "$corpus"
  mkdir -p "$corpus"
  # A target's own seeds are in tests/fuzz_corpus/<name>/; the XML reader takes the files at the top.
  seeds="$top/tests/fuzz_corpus/${fuzzer#fuzz_}"
  [ -d "$seeds" ] || seeds="$top/tests/fuzz_corpus"
  find "$seeds" -maxdepth 1 -type f -exec cp {} "$corpus/" \;
  artifacts="$dir/$fuzzer-failures"
  rm -rf "$artifacts"
  mkdir -p "$artifacts"
  log="$dir/$fuzzer.log"
  echo "== Fuzzing $fuzzer for $seconds s"
  if ! "$dir/$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$artifacts/" -print_final_stats=1 "$corpus" >"$log" 2>&1; then
    tail -n 80 "$log"
    echo "$fuzzer failed: the failing input is in $artifacts, the whole log in $log" >&2
    exit 1
  fi
  grep -E "^stat::number_of_executed_units|^Done" "$log" || true
done
