#!/usr/bin/env bash
# Installs what is missing, builds both programs and starts the window.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
install_packages "${build_packages[@]}" "${ui_packages[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELKOR_TESTS=OFF -DZELKOR_BENCHMARKS=OFF >/dev/null
cmake --build build -j"$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "zelkor: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset)." >&2
  exit 1
fi
exec ./build/zelkor "$@"
