#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds everything and runs every test, in five stages:
#   1 build   2 tests   3 sanitizer build   4 sanitizer tests   5 fuzzing
# and ends with each stage's time and test counts. Exits non-zero when any stage fails.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
install_packages "${build_packages[@]}" "${test_packages[@]}" "${package_packages[@]}" \
  "${ui_packages[@]}" "${hardening_packages[@]}"
jobs=$(nproc)
started=$SECONDS
summary=()

stage_started=0
stage() {
  echo
  echo "==== $* ===="
  stage_started=$SECONDS
}
# stage_done NAME TEXT: one line of the closing summary.
stage_done() { summary+=("$(printf '%-22s %4ss  %s' "$1" $((SECONDS - stage_started)) "$2")"); }
# The counts from CTest's closing line: "100% tests passed, 0 tests failed out of 108".
ctest_counts() {
  sed -n 's/^[0-9]*% tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\)$/\2 run, \1 failed/p' "$1" |
    tail -n1
}

# Every option that matters is spelled out, so that a cache left by run.sh (which builds no
# tests) or by hand cannot switch any of them off.
common=(-DZELKOR_TESTS=ON -DZELKOR_WINDOW=ON -DZELKOR_FUZZ=OFF -DZELKOR_WERROR=ON)

stage "1/5 build (build/)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${common[@]}" -DZELKOR_BENCHMARKS=ON \
  >/dev/null
cmake --build build -j"$jobs"
stage_done "build" "build/zelkor, build/zelkor-cli, tests, benchmarks"

stage "2/5 tests"
log=$(mktemp)
reports=$(mktemp -d "${TMPDIR:-/tmp}/zelkor-sanitizers.XXXXXX")
trap 'rm -rf "$reports" "$log"' EXIT
ctest --test-dir build --output-on-failure --no-tests=error -j"$jobs" | tee "$log"
stage_done "tests" "$(ctest_counts "$log")"

# The same tree again under AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer:
# every test, the window's on the offscreen platform too. Any report fails the run, also one
# from a program that a test starts and whose exit it does not look at: the sanitizers write
# their reports into one folder, which must stay empty.
stage "3/5 sanitizer build (build-asan/)"
chmod 1777 "$reports"  # the permission tests run some programs as an ordinary user
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug "${common[@]}" -DZELKOR_BENCHMARKS=OFF \
  "-DCMAKE_CXX_FLAGS=-O1 -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all" \
  >/dev/null
cmake --build build-asan -j"$jobs"
stage_done "sanitizer build" "build-asan/"

stage "4/5 sanitizer tests"
sanitized_ctest() {
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:log_path=$reports/asan" \
    LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan" \
    ctest --test-dir build-asan --output-on-failure --no-tests=error "$@"
}
sanitized=0
sanitized_ctest -j"$jobs" -LE e2e | tee "$log" || sanitized=1
counts=$(ctest_counts "$log")
# The end-to-end test on its own: its steps have deadlines on the clock, and the sanitized
# window is slow enough to miss one on a machine busy with every other test.
sanitized_ctest -L e2e | tee "$log" || sanitized=1
counts="$counts; end to end: $(ctest_counts "$log")"
if [ -n "$(ls -A "$reports")" ]; then
  echo "sanitizer reports:" >&2
  cat "$reports"/* >&2
  sanitized=1
fi
stage_done "sanitizer tests" "$counts"
[ "$sanitized" -eq 0 ] || { echo "the sanitizer tests failed" >&2; exit 1; }

# Each libFuzzer target for a bounded time (ZELKOR_FUZZ_SECONDS, default 30) from a copy of
# its seed corpus.
stage "5/5 fuzzing (build-fuzz/)"
tests/fuzz/run_fuzzers.sh build-fuzz | tee "$log"
stage_done "fuzzing" "$(grep -c ', no fault$' "$log") targets, no fault"

echo
echo "==== summary ===="
printf '%s\n' "${summary[@]}"
echo "total: $((SECONDS - started)) s"
