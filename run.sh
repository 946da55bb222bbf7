#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds both programs and starts the window.
set -euo pipefail
cd "$(dirname "$0")"
# Say so before a minute of building, not after it.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "zelkor: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset)." >&2
  exit 1
fi
source tools/deps.sh
install_packages "${build_packages[@]}" "${ui_packages[@]}"
# Only the two programs: test.sh spells out its own options, so this cache cannot switch its
# tests off.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELKOR_TESTS=OFF -DZELKOR_BENCHMARKS=OFF \
  >/dev/null
cmake --build build -j"$(nproc)" --target zelkor zelkor-cli
exec ./build/zelkor "$@"
