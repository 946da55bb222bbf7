# SPDX-License-Identifier: GPL-3.0-or-later
# The steps that the end-to-end scripts share: finding the program's windows, clicking and typing
# in them, waiting for files and for the program to end. Sourced by a script that has set
# app_pid, work and step_timeout and defines die; main, save_window and file_dialog name the
# windows it has found.

# Without a window manager an X window is exactly the client area, so window
# coordinates are the program's client coordinates.

# visible_windows: the ids of the program's mapped windows that have a name.
visible_windows() {
  xdotool search --onlyvisible --pid "$app_pid" --name '.' 2>/dev/null
}

# wait_window REGEX: prints the id of the program's visible window whose name matches.
wait_window() {
  local deadline=$((SECONDS + step_timeout)) id
  while ((SECONDS < deadline)); do
    kill -0 "$app_pid" 2>/dev/null || die "the program ended while waiting for a window '$1'"
    id=$(xdotool search --onlyvisible --pid "$app_pid" --name "$1" 2>/dev/null | tail -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  die "no window named '$1' appeared within ${step_timeout}s"
}

# wait_new_window KNOWN_ID...: prints the id of a visible, named window not among the known.
wait_new_window() {
  local deadline=$((SECONDS + step_timeout)) id k known
  while ((SECONDS < deadline)); do
    kill -0 "$app_pid" 2>/dev/null || die "the program ended while waiting for a new window"
    for id in $(visible_windows); do
      known=0
      for k in "$@"; do [ "$id" = "$k" ] && known=1; done
      # A popup that closes while we look has lost its name by now: not the window sought.
      ((known)) || [ -z "$(xdotool getwindowname "$id" 2>/dev/null)" ] && continue
      # On a busy machine the file dialog's completer popup, named after the program like a
      # message box, may still be closing: a window sought stays open and named a moment on.
      sleep 0.2
      visible_windows | grep -qx "$id" && [ -n "$(xdotool getwindowname "$id" 2>/dev/null)" ] &&
        { echo "$id"; return 0; }
    done
    sleep 0.05
  done
  die "no new window appeared within ${step_timeout}s"
}

# wait_gone ID WHAT: waits until the window is no longer visible.
wait_gone() {
  local deadline=$((SECONDS + step_timeout))
  while ((SECONDS < deadline)); do
    visible_windows | grep -qx "$1" || return 0
    sleep 0.05
  done
  die "$2 is still open after ${step_timeout}s"
}

# expect_name ID TEXT WHAT: the window's caption is exactly TEXT.
expect_name() {
  local name
  name=$(xdotool getwindowname "$1")
  [ "$name" = "$2" ] || die "$3 is titled '$name', expected '$2'"
}

# measure ID TEMPLATE_W TEMPLATE_H: remembers the window's size in pixels and in dialog units,
# so that to_pixels can turn dialog units into pixels as the dialog font does.
measure() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  eval "size_$1=\"$WIDTH $HEIGHT $2 $3\""
}

# to_pixels ID UX UY: sets px, py to a point given in dialog units of the measured window.
to_pixels() {
  local w h tw th
  eval "read -r w h tw th <<<\"\$size_$1\""
  px=$((($2 * w * 2 + tw) / (tw * 2)))
  py=$((($3 * h * 2 + th) / (th * 2)))
}

# click ID X Y [BUTTON]: a click at client pixel (X, Y) of the window.
click() {
  xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"
}

# click_control ID X Y W H: a click in the middle of a control at pixel (X, Y) whose size is
# W x H dialog units.
click_control() {
  to_pixels "$1" "$4" "$5"
  click "$1" $(($2 + px / 2)) $(($3 + py / 2))
}

# keys ID KEY...: gives the window the keyboard and presses the keys. Two calls: chained after
# windowfocus, xdotool would send the keys to the window as synthetic events, which Qt ignores;
# on their own they go through XTEST like real keys. The focus has a deadline: --sync alone
# waits for ever on a window that never takes it.
keys() {
  local id=$1
  shift
  timeout "$step_timeout" xdotool windowfocus --sync "$id" && xdotool key --clearmodifiers "$@"
}

# type_text ID TEXT: types into the window's focused control.
type_text() {
  timeout "$step_timeout" xdotool windowfocus --sync "$1" &&
    xdotool type --delay 5 --clearmodifiers "$2"
}

# expect_file PATH EXPECTED_PRINTF WHAT: waits for the file and compares its bytes.
expect_file() {
  local deadline=$((SECONDS + step_timeout))
  printf "$2" >"$work/expected"
  while ((SECONDS < deadline)); do
    if [ -f "$1" ] && cmp -s "$1" "$work/expected"; then return 0; fi
    sleep 0.05
  done
  [ -f "$1" ] || die "$3: no file $1"
  echo "expected:" >&2
  od -c "$work/expected" >&2
  echo "found:" >&2
  od -c "$1" >&2
  die "$3: $1 does not hold the expected bytes"
}

# open_save CHORD CHOICE: "Сохранить" (230, 260), the Save window titled with the chord, then
# choice 0..2 at (50, 30 + 20 k) and "Сохранение" (16, 80 units); sets save_window and
# file_dialog.
open_save() {
  click_control "$main" 230 260 50 14
  save_window=$(wait_new_window "$main") || exit 1
  expect_name "$save_window" "Сохранение вида аккорда в файл (аккорд $1)" "the Save window"
  measure "$save_window" 165 101
  click_control "$save_window" 50 $((30 + 20 * $2)) 10 10
  to_pixels "$save_window" $((16 * 2 + 50)) $((80 * 2 + 14))
  click "$save_window" $((px / 2)) $((py / 2))
  file_dialog=$(wait_new_window "$main" "$save_window") || exit 1
}

# choose_file NAME: types the name into the file dialog and presses Enter; returns once the
# dialog has closed, or at the deadline with the dialog still open (closed_save fails then).
# The dialog reads the folders of the typed path in the background: on a busy machine their
# names arrive after the typing, and its completion list then opens late, listing a name that
# the text no longer matches; such a list takes the Enter for itself, and the dialog stays open
# with the whole name in it. So while the dialog is still open two seconds after an Enter, the
# name's last character is typed again, which makes the list match the text as it stands, and
# Enter pressed once more. The keys go to the dialog's own window only, and a dialog that has
# gone takes none.
choose_file() {
  local deadline=$((SECONDS + step_timeout)) waited=0
  type_text "$file_dialog" "$1"
  keys "$file_dialog" Return
  while ((SECONDS < deadline)); do
    visible_windows | grep -qx "$file_dialog" || return 0
    if ((++waited % 20 == 0)); then
      echo "  the file dialog is still open: '${1: -1}' typed again, Enter"
      keys "$file_dialog" BackSpace && type_text "$file_dialog" "${1: -1}" &&
        keys "$file_dialog" Return
    fi
    sleep 0.1
  done
}

# closed_save: the file dialog and the Save window have both gone.
closed_save() {
  wait_gone "$file_dialog" "the file dialog"
  wait_gone "$save_window" "the Save window"
}

# ends_with_status_0 WHAT: waits for the program to end (after its Exit was pressed) and checks
# that it ended with status 0; WHAT names it in the failures ("the English window").
ends_with_status_0() {
  local deadline=$((SECONDS + step_timeout)) status
  while kill -0 "$app_pid" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.05; done
  kill -0 "$app_pid" 2>/dev/null && die "$1 is still running after Exit"
  wait "$app_pid"
  status=$?
  app_pid=
  ((status == 0)) || die "$1 ended with status $status"
}
