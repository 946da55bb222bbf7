#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Drives the real zelkor window in the standard notation on a private Xvfb display with
# xdotool, the way a user would.
#
# usage: window_standard_e2e.sh PATH_TO_ZELKOR
#
# A settings file with notation=standard; "Bb" typed into the chord box with Enter, Page Down
# twice to the list's third voicing, a save, a click on the board that names an inversion, a
# save of the recognized chord, and Exit. Results are read back from the saved files, byte for
# byte in Windows-1251, and the settings file is checked to be untouched, since no choice
# changed. Every wait has a deadline; Xvfb and the program are stopped on any exit. Set
# ZELKOR_E2E_KEEP=DIR to keep the work directory, with a screenshot of the display when a step
# fails (the picture needs ImageMagick's import; the test runs without it).
set -uo pipefail

program=${1:?usage: window_e2e.sh PATH_TO_ZELKOR}
step_timeout=10  # seconds for any one thing to appear or happen
current_step="starting"

step() {
  current_step=$*
  echo "- $*"
}

die() {
  echo "FAIL: $* (step: $current_step)" >&2
  if [ -n "${DISPLAY:-}" ] && command -v import >/dev/null; then
    import -window root "$work/failure.png" 2>/dev/null &&
      echo "screenshot of the display: $work/failure.png (kept with ZELKOR_E2E_KEEP)" >&2
  fi
  if [ -s "$work/zelkor.log" ]; then
    echo "--- the program's output:" >&2
    cat "$work/zelkor.log" >&2
  fi
  exit 1
}

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (tools/deps.sh)" >&2; exit 1; }
done
[ -x "$program" ] || { echo "FAIL: no program at $program" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/zelkor-e2e.XXXXXX")
xvfb_pid=
app_pid=
watchdog_pid=
cleanup() {
  [ -n "$watchdog_pid" ] && kill "$watchdog_pid" 2>/dev/null
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  if [ -n "${ZELKOR_E2E_KEEP:-}" ]; then
    mkdir -p "$ZELKOR_E2E_KEEP" && cp -r "$work"/. "$ZELKOR_E2E_KEEP"/ && echo "kept: $ZELKOR_E2E_KEEP"
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP PIPE

# --- The display: Xvfb picks a free number itself and writes it once it accepts clients.
step "start Xvfb"
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$work/displayfd" \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display_number=
read -r -t "$step_timeout" display_number <"$work/displayfd"
[ -n "$display_number" ] || { cat "$work/xvfb.log" >&2; die "Xvfb did not start"; }
export DISPLAY=":$display_number"

# --- The program, with no desktop theme, so that the file dialog is Qt's own widget dialog,
# and with its settings and runtime files kept in the work directory: the settings file asks
# for the standard notation.
step "start $program on $DISPLAY with notation=standard"
mkdir -p "$work/config/zelkor" "$work/runtime" "$work/out"
printf '[General]\nnotation=standard\n' >"$work/config/zelkor/zelkor.conf"
cp "$work/config/zelkor/zelkor.conf" "$work/settings.before"
chmod 700 "$work/runtime"
env QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= XDG_CONFIG_HOME="$work/config" \
  XDG_RUNTIME_DIR="$work/runtime" "$program" >"$work/zelkor.log" 2>&1 &
app_pid=$!

# Should this script be killed outright (SIGKILL from a timeout), nothing runs its cleanup:
# a watchdog then stops the program and the display once the script is gone, and tidies up.
script_pid=$$
(
  while kill -0 "$script_pid" 2>/dev/null; do sleep 1; done
  kill "$app_pid" "$xvfb_pid" 2>/dev/null
  sleep 1
  rm -rf "$work"
) </dev/null >/dev/null 2>&1 &
watchdog_pid=$!

# ---- Helpers: the steps the end-to-end scripts share.
source "$(dirname "$0")/window_steps.sh"

# ---- The run.

step "the main window appears"
main=$(wait_window '^Zelkor$') || exit 1
measure "$main" 290 156

# The first click also waits out the first paint, which lays out the controls.
step "'Bb' in the chord box (5, 15), Enter: the finder's best Bb, x13331"
to_pixels "$main" 20 10
click "$main" $((5 + px / 2)) $((15 + py / 2))
keys "$main" ctrl+a BackSpace
type_text "$main" Bb
keys "$main" Return

step "Page Down twice: the list's third voicing, xxx331"
keys "$main" Next Next

step "save it in the text layout: the chord text is the name alone"
open_save Bb 0
choose_file "$work/out/third.txt"
closed_save
expect_file "$work/out/third.txt" '\xC0\xEA\xEA\xEE\xF0\xE4: Bb (E,B,G,D,A,E): (133xxx)\n' \
  "text layout of the third voicing of Bb"

step "string 4 at fret 3 (100, 155) adds the F below: Bb/F, then Bb"
click "$main" 100 155

step "save the recognized chord in the full layout"
open_save "Bb/F,Bb" 2
choose_file "$work/out/inversion.txt"
closed_save
expect_file "$work/out/inversion.txt" '\xC0\xEA\xEA\xEE\xF0\xE4: Bb/F,Bb\nE *-------------\nB --*-----------\nG --*-----------\nD --*-----------\nA x-------------\nE x-------------\n' \
  "full layout of the inversion"

step "no choice changed: the settings file is as it was"
cmp -s "$work/config/zelkor/zelkor.conf" "$work/settings.before" ||
  die "the settings file was written although no choice changed"

step "'Выход' (125, 260) ends the program with status 0"
click_control "$main" 125 260 45 14
deadline=$((SECONDS + step_timeout))
while kill -0 "$app_pid" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.05; done
kill -0 "$app_pid" 2>/dev/null && die "the program is still running after Exit"
wait "$app_pid"
status=$?
app_pid=
((status == 0)) || die "the program ended with status $status"
echo "PASS"
