#!/usr/bin/env bash
# fuzz.sh DIR [SECONDS]: builds every fuzzer with clang in DIR and runs them all at once, each for
# SECONDS (30) over a fresh copy of its seeds. Any crash, hang (an input running 10 s), leak or
# sanitizer report fails the run, which then shows the end of that fuzzer's log. JOBS, when set,
# is the number of compile jobs.
#
# Fuzzers: tests/fuzz/fuzz_<name>.cpp is the target fuzz_<name> (found by tests/fuzz.cmake).
# Seeds:   every file of tests/fuzz_corpus/<name>/, and, when tests/fuzz_corpus/<name>.seeds exists,
#          the files made at build time that it names: one path per line, relative to DIR/game
#          (the demo data set, which is then built too), naming a file or a folder whose files
#          are taken (not those of its subfolders). Blank lines and lines starting with "#" are
#          skipped.
# Leaks:   tests/fuzz/fuzz_<name>.supp, when it exists, holds LeakSanitizer suppressions for leaks of
#          the libraries that fuzzer drives (each with its reason).
# Output:  DIR/fuzz_<name>.log, failing inputs in DIR/fuzz_<name>-failures/. Each fuzzer's own
#          temporary files go to a folder of its own (its TMPDIR) in memory under /dev/shm where
#          there is one (readers that take a path are ten times faster there), else in DIR; the
#          folders are removed when the script ends.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
dir=$(cd "$1" && pwd)
seconds=${2:-30}
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DFLEECEWOLD_FUZZ=ON >/dev/null
fi
jobs=()
if [ -n "${JOBS:-}" ]; then jobs=(-j "$JOBS"); fi  # compile jobs, as for scripts/build.sh
cmake --build "$dir" ${jobs[@]+"${jobs[@]}"} --target fuzzers

fuzzers=()
for source in "$top"/tests/fuzz/fuzz_*.cpp; do
  fuzzers+=("$(basename "$source" .cpp)")
done
if compgen -G "$top/tests/fuzz_corpus/*.seeds" >/dev/null; then
  cmake --build "$dir" ${jobs[@]+"${jobs[@]}"} --target demo_data
fi

scratch=$(mktemp -d /dev/shm/fleecewold-fuzz.XXXXXX 2>/dev/null || mktemp -d "$dir/fuzz-tmp.XXXXXX")
pids=()
# Fuzzers still running when the script is stopped go with it.
trap 'if [ ${#pids[@]} -gt 0 ]; then kill "${pids[@]}" 2>/dev/null || true; fi; rm -rf "$scratch"' EXIT

# Fresh seeds for each fuzzer.
for fuzzer in "${fuzzers[@]}"; do
  name=${fuzzer#fuzz_}
  corpus="$dir/$fuzzer-corpus"
  rm -rf "$corpus" "$dir/$fuzzer-failures"
  mkdir -p "$corpus" "$dir/$fuzzer-failures" "$scratch/$fuzzer"
  if [ -d "$top/tests/fuzz_corpus/$name" ]; then
    find "$top/tests/fuzz_corpus/$name" -maxdepth 1 -type f -exec cp {} "$corpus/" \;
  fi
  list="$top/tests/fuzz_corpus/$name.seeds"
  if [ -f "$list" ]; then
    while IFS= read -r path || [ -n "$path" ]; do
      case "$path" in '' | '#'*) continue ;; esac
      source="$dir/game/$path"
      if [ ! -e "$source" ]; then
        echo "$list names '$path', which the build did not make ($source)" >&2
        exit 1
      fi
      # Named after their path, so that files of one name from two folders do not collide.
      find "$source" -maxdepth 1 -type f -print0 | while IFS= read -r -d '' file; do
        relative=${file#"$dir/game/"}
        cp "$file" "$corpus/${relative//\//_}"
      done
    done <"$list"
  fi
done

export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1"
for fuzzer in "${fuzzers[@]}"; do
  echo "== Fuzzing $fuzzer for $seconds s ($(ls "$dir/$fuzzer-corpus" | wc -l) seeds)"
  suppressions="$top/tests/fuzz/$fuzzer.supp"
  lsan=${LSAN_OPTIONS:-}
  if [ -f "$suppressions" ]; then lsan="${lsan:+$lsan:}suppressions=$suppressions:print_suppressions=0"; fi
  # libFuzzer stops itself after the time; the outer bound only catches a fuzzer that cannot.
  LSAN_OPTIONS="$lsan" TMPDIR="$scratch/$fuzzer" timeout -k 10 $((seconds + 120)) \
    "$dir/$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$dir/$fuzzer-failures/" -print_final_stats=1 "$dir/$fuzzer-corpus" \
    >"$dir/$fuzzer.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!fuzzers[@]}"; do
  fuzzer=${fuzzers[$i]}
  if wait "${pids[$i]}"; then
    echo "$fuzzer: $(grep -E '^stat::number_of_executed_units' "$dir/$fuzzer.log" | awk '{print $2}') runs, no findings"
  else
    failed=1
    echo "== $fuzzer failed; the end of its log:"
    tail -n 80 "$dir/$fuzzer.log"
    echo "$fuzzer failed: the failing input is in $dir/$fuzzer-failures, the whole log in $dir/$fuzzer.log" >&2
  fi
done
pids=()  # all ended
exit $failed
