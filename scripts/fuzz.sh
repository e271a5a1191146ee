#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (address and
# undefined-behaviour sanitizers) into build-fuzz and runs each for SECONDS
# (default 30), from the seeds in fuzz/corpus/TARGET plus what earlier runs
# found in build-fuzz/corpus/TARGET.  Fails on any crash, leak, timeout or
# sanitizer report; the input that caused it is kept in build-fuzz/findings/.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
bash scripts/setup.sh
bash scripts/build.sh build-fuzz --target fuzzers -DCMAKE_CXX_COMPILER=clang++ -DVTR_FUZZ=ON \
  -DVTR_TESTS=OFF -DVTR_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1
mkdir -p build-fuzz/findings
status=0
for target in fuzz_dib fuzz_settings fuzz_run fuzz_pictures fuzz_wav; do
  corpus=build-fuzz/corpus/$target
  log=build-fuzz/$target.log
  mkdir -p "$corpus"
  if build-fuzz/fuzz/$target -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2560 \
       -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$target-" \
       "$corpus" "fuzz/corpus/$target" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "$target: ${runs:-?} runs in ${seconds} s, nothing found"
  else
    echo "$target: FAILED (log: $log)"
    grep -E "ERROR|SUMMARY|runtime error|Test unit written" "$log" | head -20 || true
    status=1
  fi
done
exit $status
