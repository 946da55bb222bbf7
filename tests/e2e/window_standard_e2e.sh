#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Drives the real zelkor window in the standard notation on a private Xvfb display with
# xdotool, the way a user would.
#
# usage: window_standard_e2e.sh PATH_TO_ZELKOR
#
# A settings file with notation=standard; "Bb" typed into the chord box with Enter, the whole
# list (fragments too) from the window menu, Page Down eight times to its ninth voicing,
# xxx331, a save, a click on the board that names an inversion, a save of the recognized
# chord, and Exit. Results are read back from the saved files, byte for byte in Windows-1251,
# and the settings file is checked to hold the one choice made, the whole list, and nothing
# else. Every wait has a deadline; Xvfb and the program are stopped on any exit. Set
# ZELKOR_E2E_KEEP=DIR to keep the work directory, with a screenshot of the display when a step
# fails (the picture needs ImageMagick's import; the test runs without it).
set -uo pipefail

program=${1:?usage: window_standard_e2e.sh PATH_TO_ZELKOR}
step_timeout=10  # seconds for any one thing to appear or happen
source "$(dirname "$0")/e2e_session.sh"

# --- The program, with no desktop theme, so that the file dialog is Qt's own widget dialog,
# and with its settings, runtime files and home kept in the work directory: the settings file asks
# for the standard notation.
step "start $program on $DISPLAY with notation=standard"
mkdir -p "$work/config/zelkor" "$work/runtime" "$work/out" "$work/home"
printf '[General]\nnotation=standard\n' >"$work/config/zelkor/zelkor.conf"
chmod 700 "$work/runtime"
env QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= XDG_CONFIG_HOME="$work/config" \
  XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home" "$program" >"$work/zelkor.log" 2>&1 &
app_pid=$!
echo "$app_pid" >"$work/app.pid"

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

step "the window menu (Shift+F10), 'Все варианты, с частями других': fragments listed too"
keys "$main" shift+F10
window_menu=$(wait_new_window "$main") || exit 1
# From About, the first entry: the notation, its two spellings, the two steps, the whole list.
xdotool key --clearmodifiers Down Down Down Down Down Down Return
wait_gone "$window_menu" "the window menu"

step "Page Down eight times: the whole list's ninth voicing, xxx331"
keys "$main" Next Next Next Next Next Next Next Next

step "save it in the text layout: the chord text is the name alone"
open_save Bb 0
choose_file "$work/out/ninth.txt"
closed_save
expect_file "$work/out/ninth.txt" '\xC0\xEA\xEA\xEE\xF0\xE4: Bb (E,B,G,D,A,E): (133xxx)\n' \
  "text layout of the ninth voicing of Bb"

step "string 4 at fret 3 (100, 155) adds the F below: Bb/F, then Bb"
click "$main" 100 155

step "save the recognized chord in the full layout"
open_save "Bb/F,Bb" 2
choose_file "$work/out/inversion.txt"
closed_save
expect_file "$work/out/inversion.txt" '\xC0\xEA\xEA\xEE\xF0\xE4: Bb/F,Bb\nE *-------------\nB --*-----------\nG --*-----------\nD --*-----------\nA x-------------\nE x-------------\n' \
  "full layout of the inversion"

step "the one choice made, the whole list, is kept in the settings file"
expect_file "$work/config/zelkor/zelkor.conf" \
  '[General]\naccidentals=auto\nleft_handed=false\nall_voicings=true\nnotation=standard\n' \
  "the settings file"

step "'Выход' (125, 260) ends the program with status 0"
click_control "$main" 125 260 45 14
ends_with_status_0 "the program"
echo "PASS"
