#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
install_packages "${build_packages[@]}" "${test_packages[@]}" "${package_packages[@]}" \
  "${ui_packages[@]}" \
  "${hardening_packages[@]}"
jobs=$(nproc)

# The main build: both programs, the tests and the benchmarks (built, not timed).
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

# The same tree again under AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer:
# every test, the window's on the offscreen platform too. Any report fails the run, also one
# from a program that a test starts and whose exit it does not look at: the sanitizers write
# their reports into one folder, which must stay empty.
reports=$(mktemp -d "${TMPDIR:-/tmp}/zelkor-sanitizers.XXXXXX")
chmod 1777 "$reports"  # the permission tests run some programs as an ordinary user
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DZELKOR_BENCHMARKS=OFF \
  "-DCMAKE_CXX_FLAGS=-O1 -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all" \
  >/dev/null
cmake --build build-asan -j"$jobs"
sanitized_ctest() {
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:log_path=$reports/asan" \
    LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan" \
    ctest --test-dir build-asan --output-on-failure "$@"
}
sanitized=0
sanitized_ctest -j"$jobs" -LE e2e || sanitized=1
# The end-to-end test on its own: its steps have deadlines on the clock, and the sanitized
# window is slow enough to miss one on a machine busy with every other test.
sanitized_ctest -L e2e || sanitized=1
if [ -n "$(ls -A "$reports")" ]; then
  echo "sanitizer reports:" >&2
  cat "$reports"/* >&2
  sanitized=1
fi
rm -rf "$reports"
[ "$sanitized" -eq 0 ] || { echo "the sanitizer build failed" >&2; exit 1; }

# Each libFuzzer target for a bounded time (ZELKOR_FUZZ_SECONDS, default 30) from a copy of
# its seed corpus.
tests/fuzz/run_fuzzers.sh build-fuzz
