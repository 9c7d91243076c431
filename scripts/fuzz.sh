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
cmake --build "$dir" --target fuzz_xml fuzz_level

export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1"
# Seeds: the files of tests/fuzz_corpus for the XML reader; for the level loader those of
# tests/fuzz_corpus/level and the shipped levels of this build's data set.
for fuzzer in fuzz_xml fuzz_level; do
  corpus="$dir/$fuzzer-corpus"
  rm -rf "$corpus"
  mkdir -p "$corpus"
  if [ "$fuzzer" = fuzz_level ]; then
    cp "$top/tests/fuzz_corpus/level/"* "$corpus/"
    for level in "$dir"/game/Data/Quest*/*.xml; do
      cp "$level" "$corpus/$(basename "$(dirname "$level")")-$(basename "$level")"
    done
  else
    find "$top/tests/fuzz_corpus" -maxdepth 1 -type f -exec cp {} "$corpus/" \;
  fi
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
