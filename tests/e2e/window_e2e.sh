#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Drives the real zelkor window on a private Xvfb display with xdotool, the way a user would.
#
# usage: window_e2e.sh PATH_TO_ZELKOR
#
# Help by its button and by F1, Escape, About from the window's own menu, a click and a right
# click on the board, a save of the recognized chord, a chord name typed into the chord box with
# Enter, a save of the built chord, a chord picked from the chord box's list and saved, a save
# over an existing file, Exit with an empty start fret and then a clean Exit, all under a Russian
# locale; then the window again under an English one, whose Help and Save windows speak English
# and whose saved file holds the same bytes. Results are read back from the saved files, byte
# for byte in Windows-1251, and from the windows that appear.
# Every wait has a deadline; Xvfb and the program are stopped on any exit. Set
# ZELKOR_E2E_KEEP=DIR to keep the work directory, with a screenshot of the display when a step
# fails (the picture needs ImageMagick's import; the test runs without it).
set -uo pipefail

program=${1:?usage: window_e2e.sh PATH_TO_ZELKOR}
step_timeout=10  # seconds for any one thing to appear or happen
source "$(dirname "$0")/e2e_session.sh"

# --- The program, with no desktop theme, so that the file dialog is Qt's own widget dialog,
# and with its settings and runtime files kept in the work directory.
mkdir -p "$work/config" "$work/runtime" "$work/out" "$work/home"
chmod 700 "$work/runtime"
# start_program LANG LC_MESSAGES: the program under this locale, whatever the caller's own.
start_program() {
  env LANG="$1" LANGUAGE= LC_ALL= LC_MESSAGES="$2" QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= \
    XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home" \
    "$program" >"$work/zelkor.log" 2>&1 &
  app_pid=$!
  echo "$app_pid" >"$work/app.pid"
}
# Russian messages; the character type stays C.UTF-8, under which the file dialog's completer
# keeps pace with xdotool's typing (under a Russian LC_CTYPE this test saw it open late at
# times, as a window that the steps below would take for the question). The keyboard run
# (window_a11y_e2e.sh) runs wholly under ru_RU.UTF-8.
step "start $program on $DISPLAY with Russian messages"
start_program C.UTF-8 ru_RU.UTF-8


# ---- Helpers: the steps the end-to-end scripts share.
source "$(dirname "$0")/window_steps.sh"

# ---- The run.

step "the main window appears"
main=$(wait_window '^Zelkor$') || exit 1
expect_name "$main" Zelkor "the main window"
measure "$main" 290 156
eval "read -r main_w main_h _ <<<\"\$size_$main\""
echo "  main window ${main_w}x${main_h} px"
((main_w > 445 && main_h > 260)) || die "the main window is too small for its board and buttons"

# The first click also waits out the first paint, which lays out the controls: X delivers the
# window's exposure before any input that follows it.
step "'Помощь' (345, 260) opens Help, Escape closes it"
click_control "$main" 345 260 50 14
help=$(wait_window '^Помощь$') || exit 1
keys "$help" Escape
wait_gone "$help" "the Help window"

step "Escape leaves the main window open: F1 then opens Help, and Enter closes it"
keys "$main" Escape F1
help=$(wait_window '^Помощь$') || exit 1
keys "$help" Return
wait_gone "$help" "the Help window"

step "the window's own menu (Shift+F10) holds '&About Zelkor...'; its box closes with Escape"
keys "$main" shift+F10
window_menu=$(wait_new_window "$main") || exit 1
xdotool key --clearmodifiers a  # the open menu has the keyboard: its entry's mnemonic
wait_gone "$window_menu" "the window menu"
about=$(wait_window '^О программе\.\.\.$') || exit 1
keys "$about" Escape
wait_gone "$about" "the About box"

step "string 2 at fret 1 (40, 95) makes Am; a right click at (10, 215) mutes string 6"
click "$main" 40 95
click "$main" 10 215 3

step "save the recognized chord in the text layout"
open_save Am 0
choose_file "$work/out/clicked.txt"
closed_save
expect_file "$work/out/clicked.txt" '\xC0\xEA\xEA\xEE\xF0\xE4: Am (E,B,G,D,A,E): (01220x)\n' \
  "text layout of the clicked chord"

step "start fret 5 in the edit (100, 15), 'am7' in the chord box (5, 15), Enter"
click_control "$main" 100 15 16 14
keys "$main" ctrl+a BackSpace
type_text "$main" 5
to_pixels "$main" 20 10
click "$main" $((5 + px / 2)) $((15 + py / 2))
keys "$main" ctrl+a BackSpace
type_text "$main" am7
keys "$main" Return

step "save the built chord in the full layout, named without extension"
open_save am7 2
choose_file "$work/out/built"
closed_save
expect_file "$work/out/built.txt" '\xC0\xEA\xEA\xEE\xF0\xE4: am7\nE ----*---------\nB ----*---------\nG ----*---------\nD ----*---------\nA ------*-------\nE ----*---------\n' \
  "full layout of am7 built from fret 5"

step "pick 'G' from the chord box's list (its arrow at the right end, 48 units wide): built from fret 5"
to_pixels "$main" 48 10
click "$main" $((5 + px - 8)) $((15 + py / 2))
chord_list=$(wait_new_window "$main") || exit 1
keys "$chord_list" g Return  # the list jumps to the first entry that begins with G: "G" alone
wait_gone "$chord_list" "the chord box's list"

step "save the picked chord in the reduced layout"
open_save G 1
choose_file "$work/out/picked.txt"
closed_save
expect_file "$work/out/picked.txt" '\xC0\xEA\xEA\xEE\xF0\xE4: G (E,B,G,D,A,E): \n    5  | * * | | | \n    6  | | | | | | \n    7  * | | * | * \n    8  | | | | * | \n    9  | | | | | | \n' \
  "reduced layout of G built from fret 5"

step "save over the first file: 'Нет' keeps it and returns to the file dialog, 'Да' replaces it"
open_save G 0
choose_file "$work/out/clicked.txt"
# The file dialog's completer popup, named after the program like the question, closes with
# the Enter that closes the dialog: once the dialog is gone, the next new window is the question.
wait_gone "$file_dialog" "the file dialog"
question=$(wait_new_window "$main" "$save_window") || exit 1
expect_name "$question" zelkor "the question before replacing a file"
keys "$question" Return  # the default answer is "Нет"
wait_gone "$question" "the question before replacing a file"
file_dialog=$(wait_new_window "$main" "$save_window") || exit 1
expect_file "$work/out/clicked.txt" '\xC0\xEA\xEA\xEE\xF0\xE4: Am (E,B,G,D,A,E): (01220x)\n' \
  "the file after answering 'Нет'"
keys "$file_dialog" Return  # the same name again, offered by the dialog
wait_gone "$file_dialog" "the file dialog"
question=$(wait_new_window "$main" "$save_window") || exit 1
keys "$question" Tab space  # from "Нет" to "Да"
closed_save
expect_file "$work/out/clicked.txt" '\xC0\xEA\xEA\xEE\xF0\xE4: G (E,B,G,D,A,E): (787557)\n' \
  "the file after answering 'Да'"

step "leave with an empty start fret: 'Выход' (125, 260) warns and the window stays"
click_control "$main" 100 15 16 14
keys "$main" ctrl+a BackSpace
click_control "$main" 125 260 45 14
warning=$(wait_new_window "$main") || exit 1
expect_name "$warning" zelkor "the message about the start fret"
keys "$warning" Return
wait_gone "$warning" "the message about the start fret"
kill -0 "$app_pid" 2>/dev/null || die "Exit with an empty start fret ended the program"

step "with a digit in the edit, 'Выход' ends the program with status 0"
click_control "$main" 100 15 16 14
type_text "$main" 0
click_control "$main" 125 260 45 14
ends_with_status_0 "the program"

step "start $program again under LANG=en_US.UTF-8"
start_program en_US.UTF-8 ""
main=$(wait_window '^Zelkor$') || exit 1
measure "$main" 290 156

step "F1 opens Help, captioned in English; Escape closes it"
keys "$main" F1
help=$(wait_window '^Help$') || exit 1
keys "$help" Escape
wait_gone "$help" "the Help window"

step "string 2 at fret 1 (40, 95) makes Am; the Save window speaks English, the file does not"
click "$main" 40 95
click_control "$main" 230 260 50 14
save_window=$(wait_new_window "$main") || exit 1
expect_name "$save_window" "Saving the chord diagram to a file (chord Am)" "the English Save window"
measure "$save_window" 165 101
click_control "$save_window" 50 30 10 10
to_pixels "$save_window" $((16 * 2 + 50)) $((80 * 2 + 14))
click "$save_window" $((px / 2)) $((py / 2))
file_dialog=$(wait_new_window "$main" "$save_window") || exit 1
choose_file "$work/out/english.txt"
closed_save
expect_file "$work/out/english.txt" '\xC0\xEA\xEA\xEE\xF0\xE4: Am (E,B,G,D,A,E): (012200)\n' \
  "text layout saved from the English window"

step "'Exit' (125, 260) ends the English window with status 0"
click_control "$main" 125 260 45 14
ends_with_status_0 "the English window"
echo "PASS"
