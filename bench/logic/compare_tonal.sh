#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Names the same 300,000 random fingerings with zelkor-cli (its own dictionary with
# --incomplete, and the standard dictionary with --standard) and with tonal's Chord.detect
# (npm package, run by node) and compares the wall times. Fails unless each zelkor-cli run
# takes at most a hundredth of tonal's time. Needs node, npm and the npm registry; test.sh does not run it.
#
#   bench/logic/compare_tonal.sh [PATH/TO/zelkor-cli]     (default: build/zelkor-cli)
set -euo pipefail

cd "$(dirname "$0")/../.."
cli=${1:-build/zelkor-cli}
lines=${LINES_TO_NAME:-300000}
tonal_version=${TONAL_VERSION:-6.5.1}

if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  source tools/deps.sh
  install_packages "${compare_packages[@]}"
fi
[ -x "$cli" ] || { echo "compare_tonal: no program at $cli; build it first" >&2; exit 2; }
cli=$(realpath "$cli")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "Installing tonal $tonal_version into $work/tonal"
npm install --prefix "$work/tonal" --no-audit --no-fund --silent "tonal@$tonal_version" >/dev/null

# The fingerings: each string muted (x) or at a fret 0..24, string 1 (the thin E) first.
# A small seeded generator of our own, so every run and every machine gets the same file.
cat >"$work/generate.js" <<'JS'
let seed = 20250101;
function next() {  // mulberry32
  seed = (seed + 0x6d2b79f5) | 0;
  let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
  t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}
const count = Number(process.argv[2]);
const out = [];
for (let i = 0; i < count; ++i) {
  const frets = [];
  for (let s = 0; s < 6; ++s) {
    const v = Math.floor(next() * 26) - 1;
    frets.push(v < 0 ? "x" : String(v));
  }
  out.push(frets.join(" "));
}
process.stdout.write(out.join("\n") + "\n");
JS

# tonal's side: the sounding note of each string by name, lowest string first, into detect.
cat >"$work/tonal/detect.mjs" <<'JS'
import { readFileSync, writeSync } from "node:fs";
import { Chord } from "tonal";
const names = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"];
const open = [4, 11, 7, 2, 9, 4];  // E B G D A E as pitch classes from C = 0, string 1 first
const out = [];
for (const line of readFileSync(process.argv[2], "utf8").split("\n")) {
  if (line === "") continue;
  const frets = line.trim().split(/\s+/);
  const notes = [];
  for (let s = 5; s >= 0; --s) {
    if (frets[s] !== "x") notes.push(names[(open[s] + Number(frets[s])) % 12]);
  }
  out.push(Chord.detect(notes).join(","));
}
writeSync(1, out.join("\n") + "\n");
JS

node "$work/generate.js" "$lines" >"$work/fingerings.txt"
echo "Fingerings: $lines lines, $(wc -c <"$work/fingerings.txt") bytes"

now() { date +%s%N; }

# Ours is short enough for start-up noise to matter: take the middle of three runs.
# middle_of_three OUTPUT ARGS...: the middle wall time in nanoseconds of three runs.
middle_of_three() {
  local output=$1 times=() start
  shift
  for _ in 1 2 3; do
    start=$(now)
    "$cli" "$@" <"$work/fingerings.txt" >"$output"
    times+=($(($(now) - start)))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 2p
}
ours_ns=$(middle_of_three "$work/ours.txt" name --incomplete)
standard_ns=$(middle_of_three "$work/standard.txt" name --standard)

start=$(now)
node "$work/tonal/detect.mjs" "$work/fingerings.txt" >"$work/tonal.txt"
tonal_ns=$(($(now) - start))

ours_lines=$(wc -l <"$work/ours.txt")
standard_lines=$(wc -l <"$work/standard.txt")
tonal_lines=$(wc -l <"$work/tonal.txt")
if [ "$ours_lines" -ne "$lines" ] || [ "$standard_lines" -ne "$lines" ] ||
  [ "$tonal_lines" -ne "$lines" ]; then
  echo "compare_tonal: expected $lines answers, got $ours_lines (zelkor-cli)," \
    "$standard_lines (zelkor-cli --standard) and $tonal_lines (tonal)" >&2
  exit 1
fi
ours_named=$(grep -cv '^неизвестен$' "$work/ours.txt" || true)
standard_named=$(grep -cv '^-$' "$work/standard.txt" || true)
tonal_named=$(grep -cv '^$' "$work/tonal.txt" || true)

awk -v ours="$ours_ns" -v std="$standard_ns" -v tonal="$tonal_ns" -v on="$ours_named" \
  -v sn="$standard_named" -v tn="$tonal_named" 'BEGIN {
  printf "zelkor-cli name --incomplete: %9.1f ms  (%d fingerings named; middle of 3 runs)\n", ours / 1e6, on
  printf "zelkor-cli name --standard:   %9.1f ms  (%d fingerings named; middle of 3 runs)\n", std / 1e6, sn
  printf "tonal Chord.detect (node):    %9.1f ms  (%d fingerings named)\n", tonal / 1e6, tn
  printf "tonal takes %.0f times as long as --incomplete, %.0f times as long as --standard\n", tonal / ours, tonal / std
}'
if [ $((ours_ns * 100)) -gt "$tonal_ns" ]; then
  echo "compare_tonal: zelkor-cli took more than a hundredth of tonal's time" >&2
  exit 1
fi
if [ $((standard_ns * 100)) -gt "$tonal_ns" ]; then
  echo "compare_tonal: zelkor-cli --standard took more than a hundredth of tonal's time" >&2
  exit 1
fi
