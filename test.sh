#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
install_packages "${build_packages[@]}" "${test_packages[@]}" "${package_packages[@]}"
jobs=$(nproc)

# The main build: both programs, the tests and the benchmarks (built, not timed).
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
