#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the main window against an empty QDialog of its size and checks the window's budget.
#
# usage: run_window_bench.sh [PATH_TO_WINDOW_BENCH] [ROUNDS]
#
# In one process (Qt Test QBENCHMARK): construction plus first paint of each dialog, and a click
# on the board with its repaint. As whole processes, ROUNDS times each, in turn (default 21):
# start-up to the first paint and peak resident memory (/usr/bin/time -v), medians, for the
# main window (in window_show, linked as zelkor is), the empty dialog and, for reference, a
# dialog with one line of text and one with the main window's kinds of controls (these three in
# window_bench); and that last dialog once more in window_reference, a program of Qt Widgets
# alone, which loads none of the libraries the window links: the floor a plain Qt dialog with
# the same controls sets.
# Budget: start-up within 1.3 times the empty dialog's, peak memory within 1.15 times, and
# within 1.1 times each of the same-controls dialog in window_reference; a click and its
# repaint under 2 ms, and so a Page Down with its repaint in the standard notation. Exits 1 when
# the window is over budget. Offscreen platform.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
bench=${1:-$here/../../build/bench/window_bench}
rounds=${2:-21}
reference=$(dirname "$bench")/window_reference
show=$(dirname "$bench")/window_show
[ -x "$bench" ] || { echo "no window_bench at $bench: build the target window_bench first" >&2; exit 2; }
for program in "$reference" "$show"; do
  [ -x "$program" ] ||
    { echo "no $(basename "$program") at $program: build the window_bench targets first" >&2; exit 2; }
done
if [ ! -x /usr/bin/time ]; then
  source "$here/../../tools/deps.sh"
  install_packages "${window_bench_packages[@]}"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/zelkor-window-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
# No settings of the user's: the window opens as it does for anyone who made no choice.
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"

# --- In one process: QBENCHMARK's milliseconds per iteration, one CSV row per benchmark.
"$bench" -csv >"$work/qbench.csv" 2>"$work/qbench.err" || {
  cat "$work/qbench.csv" "$work/qbench.err" >&2
  echo "the benchmark itself failed" >&2
  exit 2
}
per_iteration() {  # per_iteration NAME: milliseconds per iteration
  awk -F, -v name="\"$1\"" '$1 == name { printf "%.3f\n", $4 }' "$work/qbench.csv"
}
startup_empty=$(per_iteration startup_empty)
startup_chords=$(per_iteration startup_chords)
click_empty=$(per_iteration click_empty)
click_chords=$(per_iteration click_chords)
startup_standard=$(per_iteration startup_chords_standard)
page_down_standard=$(per_iteration page_down_chords_standard)
click_standard=$(per_iteration click_chords_standard)

# --- Whole processes: each shows one dialog once and exits. Besides the main window and the
# empty dialog, two references in between: one line of text, and the main window's kinds of
# controls in a plain QDialog.
modes=(chords empty labelled controls lean)
read -r width height < <("$bench" --size 2>/dev/null)
run_once() {  # run_once MODE: appends "main_us launch_us rss_kb" to $work/MODE
  local start shown painted rss
  start=$(date +%s%N)
  if [ "$1" = lean ]; then
    /usr/bin/time -v "$reference" --show-once controls "$width" "$height" >"$work/out" 2>"$work/time"
  elif [ "$1" = chords ]; then
    /usr/bin/time -v "$show" --show-once chords >"$work/out" 2>"$work/time"
  else
    /usr/bin/time -v "$bench" --show-once "$1" "$width" "$height" >"$work/out" 2>"$work/time"
  fi
  shown=$(sed -n 's/.*shown_us=\([0-9]*\).*/\1/p' "$work/out")
  painted=$(sed -n 's/.*painted_at_ns=\([0-9]*\).*/\1/p' "$work/out")
  rss=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time")
  echo "$shown $(((painted - start) / 1000)) $rss" >>"$work/$1"
}
for ((i = 0; i < rounds; i++)); do
  for mode in "${modes[@]}"; do run_once "$mode"; done
done
median() {  # median FILE COLUMN
  sort -n -k"$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print v[int((NR + 1) / 2)] }'
}
declare -A main_us launch_us rss_kb
for mode in "${modes[@]}"; do
  main_us[$mode]=$(median "$work/$mode" 1)
  launch_us[$mode]=$(median "$work/$mode" 2)
  rss_kb[$mode]=$(median "$work/$mode" 3)
done

# --- The figures and the budget.
over=0
check() {  # check WHAT VALUE LIMIT UNIT
  local verdict
  verdict=$(awk -v v="$2" -v l="$3" 'BEGIN { print (v <= l) ? "within" : "OVER" }')
  printf '  %-58s %9s %-2s (budget %s)  %s\n' "$1" "$2" "$4" "$3" "$verdict"
  [ "$verdict" = within ] || over=1
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
declare -A label=([chords]="dlg_chords" [empty]="empty QDialog" [labelled]="QDialog with a label"
                  [controls]="QDialog, same kinds of controls"
                  [lean]="the same, Qt Widgets alone")

echo "window ${width}x${height}, offscreen platform, $rounds processes of each kind"
echo "in one process (QBENCHMARK, ms per iteration):"
printf '  %-58s %9s ms\n' "construction + first paint, empty QDialog" "$startup_empty" \
  "construction + first paint, dlg_chords" "$startup_chords" \
  "click + repaint, empty QDialog" "$click_empty" \
  "click + repaint, dlg_chords" "$click_chords" \
  "construction + first paint, dlg_chords, standard notation" "$startup_standard" \
  "Page Down + repaint, dlg_chords, standard notation" "$page_down_standard" \
  "click + repaint, dlg_chords, standard notation" "$click_standard"
echo "whole processes (medians): process start to first paint, main() to first paint, peak memory"
for mode in "${modes[@]}"; do
  printf '  %-40s %8s us %8s us %8s KB\n' "${label[$mode]}" "${launch_us[$mode]}" \
    "${main_us[$mode]}" "${rss_kb[$mode]}"
done
echo "for reference (not budgeted):"
printf '  %-58s %9s x\n' "construction + first paint in process, dlg_chords / empty" \
  "$(ratio "$startup_chords" "$startup_empty")"
for mode in labelled controls lean; do
  printf '  %-58s %9s x\n' "start-up, dlg_chords / ${label[$mode]}" \
    "$(ratio "${launch_us[chords]}" "${launch_us[$mode]}")" \
    "peak memory, dlg_chords / ${label[$mode]}" "$(ratio "${rss_kb[chords]}" "${rss_kb[$mode]}")"
done
echo "budget:"
check "start-up to shown, dlg_chords / empty QDialog" \
  "$(ratio "${launch_us[chords]}" "${launch_us[empty]}")" 1.3 x
check "peak memory, dlg_chords / empty QDialog" "$(ratio "${rss_kb[chords]}" "${rss_kb[empty]}")" \
  1.15 x
check "start-up to shown, dlg_chords / same controls, Qt Widgets alone" \
  "$(ratio "${launch_us[chords]}" "${launch_us[lean]}")" 1.1 x
check "peak memory, dlg_chords / same controls, Qt Widgets alone" \
  "$(ratio "${rss_kb[chords]}" "${rss_kb[lean]}")" 1.1 x
check "click + repaint, dlg_chords" "$click_chords" 2 ms
check "Page Down + repaint, dlg_chords, standard notation" "$page_down_standard" 2 ms
check "click + repaint, dlg_chords, standard notation" "$click_standard" 2 ms
exit "$over"
