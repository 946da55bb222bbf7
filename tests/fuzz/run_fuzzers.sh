#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang and runs each for a bounded time from a copy of its
# seed corpus; fails on a crash, a leak, a timeout or a broken property.
#   tests/fuzz/run_fuzzers.sh [BUILD_DIR]     (default build-fuzz)
# ZELKOR_FUZZ_SECONDS sets the time per target (default 30). The corpus in the repository is
# only read: what the fuzzers find goes to a scratch folder that is removed afterwards, unless
# a target failed, when the folder is kept and named.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
build_dir=$(realpath -m "${1:-build-fuzz}")
seconds=${ZELKOR_FUZZ_SECONDS:-30}

cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DZELKOR_FUZZ=ON -DZELKOR_WINDOW=OFF -DZELKOR_BENCHMARKS=OFF -DZELKOR_TESTS=ON -DZELKOR_WERROR=ON \
  "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" \
  >/dev/null
targets=()
for t in parser recognizer layouts standard chordpro cli; do
  # The command-line target exists only in a tree that has the command-line program.
  [ -d "$build_dir/tests/fuzz/CMakeFiles/fuzz_$t.dir" ] && targets+=("$t")
done
cmake --build "$build_dir" -j"$(nproc)" --target "${targets[@]/#/fuzz_}"

work=$(mktemp -d "${TMPDIR:-/tmp}/zelkor-fuzz.XXXXXX")
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Longest input per target: a chord name or layout text of a few kilobytes, six frets and a
# flag with a few bytes to deal the strings, a standard chord symbol or chord-book word, a
# ChordPro song of a few pages, a command line with some standard input.
declare -A max_len=([parser]=4096 [recognizer]=64 [layouts]=4102 [standard]=256 [chordpro]=16384 [cli]=8192)
pids=()
for t in "${targets[@]}"; do
  [ -n "${max_len[$t]:-}" ] || { echo "run_fuzzers.sh gives fuzz_$t no longest input (max_len)" >&2; exit 1; }
  mkdir -p "$work/$t/corpus" "$work/$t/artifacts"
  cp "$root/tests/fuzz/corpus/$t/." -r "$work/$t/corpus/"
  extra=()
  [ -f "$root/tests/fuzz/$t.dict" ] && extra+=("-dict=$root/tests/fuzz/$t.dict")
  # Absolute paths throughout: the command-line target works inside a folder of its own.
  # TMPDIR too, for the scratch folder of the command-line target, which libFuzzer's exit skips
  # cleaning up.
  TMPDIR="$work/$t" "$build_dir/tests/fuzz_$t" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -max_len="${max_len[$t]}" -print_final_stats=1 "${extra[@]}" \
    -artifact_prefix="$work/$t/artifacts/" "$work/$t/corpus" >"$work/$t/log" 2>&1 &
  pids+=($!)
done

failed=()
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz_$t: $(grep -m1 -o 'Done [0-9]* runs in [0-9]* second(s)' "$work/$t/log"), no fault"
  else
    failed+=("$t")
    echo "fuzz_$t FAILED; its log ends:" >&2
    tail -n 40 "$work/$t/log" >&2
    echo "the input that failed is in $work/$t/artifacts/; replay it with" >&2
    echo "  $build_dir/tests/fuzz_$t $work/$t/artifacts/<file>" >&2
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing failed for: ${failed[*]} (logs and inputs kept in $work)" >&2
  exit 1
fi
rm -rf "$work"
