#!/usr/bin/env bash
# Drives the real zelkor window on a private Xvfb display with xdotool, the way a user would.
#
# usage: window_e2e.sh PATH_TO_ZELKOR
#
# A click and a right click on the board, a save of the recognized chord, a chord name typed
# into the chord box with Enter, a save of the built chord, Help, Escape, Exit with an empty
# start fret and then a clean Exit. Results are read back from the saved files, byte for byte
# in Windows-1251, and from the windows that appear. Every wait has a deadline; Xvfb and the
# program are stopped on any exit. Set ZELKOR_E2E_KEEP=DIR to keep the work directory and a
# screenshot of the display when a step fails (needs ImageMagick's import for the picture).
set -uo pipefail

program=${1:?usage: window_e2e.sh PATH_TO_ZELKOR}
step_timeout=10  # seconds for any one thing to appear or happen

die() {
  echo "FAIL: $*" >&2
  if [ -n "${DISPLAY:-}" ] && command -v import >/dev/null; then
    import -window root "$work/failure.png" 2>/dev/null &&
      echo "screenshot of the display: $work/failure.png" >&2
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
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  if [ -n "${ZELKOR_E2E_KEEP:-}" ]; then
    mkdir -p "$ZELKOR_E2E_KEEP" && cp -r "$work"/. "$ZELKOR_E2E_KEEP"/ && echo "kept: $ZELKOR_E2E_KEEP"
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# --- The display: Xvfb picks a free number itself and writes it once it accepts clients.
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$work/displayfd" \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display_number=
read -r -t "$step_timeout" display_number <"$work/displayfd"
[ -n "$display_number" ] || { cat "$work/xvfb.log" >&2; die "Xvfb did not start"; }
export DISPLAY=":$display_number"

# --- The program, with no desktop theme, so the file dialog is Qt's own widget dialog, and
# with its settings and runtime files kept in the work directory.
mkdir -p "$work/config" "$work/runtime" "$work/out"
chmod 700 "$work/runtime"
env QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= XDG_CONFIG_HOME="$work/config" \
  XDG_RUNTIME_DIR="$work/runtime" "$program" >"$work/zelkor.log" 2>&1 &
app_pid=$!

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
  local deadline=$((SECONDS + step_timeout)) id known
  while ((SECONDS < deadline)); do
    kill -0 "$app_pid" 2>/dev/null || die "the program ended while waiting for a new window"
    for id in $(xdotool search --onlyvisible --pid "$app_pid" --name '.' 2>/dev/null); do
      known=0
      for k in "$@"; do [ "$id" = "$k" ] && known=1; done
      ((known)) || { echo "$id"; return 0; }
    done
    sleep 0.05
  done
  die "no new window appeared within ${step_timeout}s"
}

# wait_gone ID WHAT: waits until the window is no longer visible.
wait_gone() {
  local deadline=$((SECONDS + step_timeout))
  while ((SECONDS < deadline)); do
    xdotool search --onlyvisible --pid "$app_pid" --name '.' 2>/dev/null | grep -qx "$1" ||
      return 0
    sleep 0.05
  done
  die "$2 is still open after ${step_timeout}s"
}

# geometry ID: sets width and height of the window (its client area: there is no frame).
geometry() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  width=$WIDTH
  height=$HEIGHT
}

# click ID X Y [BUTTON]: a click at client pixel (X, Y) of the window.
click() {
  xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"
}

# focus_and_keys ID KEY...: gives the window the keyboard and presses the keys.
focus_and_keys() {
  local id=$1
  shift
  # Two calls: chained after windowfocus, xdotool would send the keys to the window as
  # synthetic events, which Qt ignores; on their own they go through XTEST like real keys.
  xdotool windowfocus --sync "$id" && xdotool key --clearmodifiers "$@"
}

# type_text ID TEXT: types into the window's focused control.
type_text() {
  xdotool windowfocus --sync "$1" && xdotool type --delay 5 --clearmodifiers "$2"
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
  echo "expected:" >&2; od -c "$work/expected" >&2
  echo "found:" >&2; od -c "$1" >&2
  die "$3: $1 does not hold the expected bytes"
}

# dialog_unit X Y: pixel offsets of a size in dialog units, from the window's size in pixels
# and its template size in dialog units (template_w, template_h), rounded.
dialog_unit() {
  du_x=$((($1 * width * 2 + template_w) / (template_w * 2)))
  du_y=$((($2 * height * 2 + template_h) / (template_h * 2)))
}

# --- Start-up: the main window, 290 x 156 dialog units, controls at fixed pixel positions.
main=$(wait_window '^Zelkor$') || exit 1
geometry "$main"
template_w=290 template_h=156
main_w=$width main_h=$height
echo "main window $main: ${width}x${height} px on $DISPLAY"
((width > 445 && height > 260)) || die "main window ${width}x${height} is too small for the board"

# centre_of X Y W H: sets cx, cy to the centre of a control at pixel (X, Y), size W x H units.
centre_of() {
  dialog_unit "$3" "$4"
  cx=$(($1 + du_x / 2))
  cy=$(($2 + du_y / 2))
}

# "Помощь" at (345, 260), 50 x 14 units: its Help window opens, and Escape closes it. This
# also waits out the first paint, which lays out the controls.
centre_of 345 260 50 14
click "$main" "$cx" "$cy"
help=$(wait_window '^Помощь$') || exit 1
focus_and_keys "$help" Escape
wait_gone "$help" "the Help window"

# Escape does nothing in the main window: F1 after it still opens Help, and Enter closes it.
focus_and_keys "$main" Escape F1
help=$(wait_window '^Помощь$') || exit 1
focus_and_keys "$help" Return
wait_gone "$help" "the Help window"

# --- Naming by clicks: string 2 pressed at fret 1 (x 40, y 95) turns A major into Am; a right
# click left of the nut on string 6 (10, 215) mutes it, and Am stays.
click "$main" 40 95
click "$main" 10 215 3

# save_through_dialogs CAPTION_CHORD CHOICE TYPED_NAME: "Сохранить" (230, 260), the Save window
# with its caption, choice 0..2 at (50, 30 + 20 k), "Сохранение", then the file dialog, where
# the name is typed in full and Enter pressed.
save_through_dialogs() {
  local chord=$1 choice=$2 name=$3 save file_dialog caption
  template_w=290 template_h=156 width=$main_w height=$main_h
  centre_of 230 260 50 14
  click "$main" "$cx" "$cy"
  save=$(wait_new_window "$main") || exit 1
  caption=$(xdotool getwindowname "$save")
  [ "$caption" = "Сохранение вида аккорда в файл (аккорд $chord)" ] ||
    die "Save window caption '$caption', expected the chord '$chord'"
  geometry "$save"
  template_w=165 template_h=101
  dialog_unit 10 10
  click "$save" $((50 + du_x / 2)) $((30 + 20 * choice + du_y / 2))
  dialog_unit $((16 * 2 + 50)) $((80 * 2 + 14))  # "Сохранение" at 16, 80 units, 50 x 14
  click "$save" $((du_x / 2)) $((du_y / 2))
  file_dialog=$(wait_new_window "$main" "$save") || exit 1
  echo "file dialog: '$(xdotool getwindowname "$file_dialog")'"
  type_text "$file_dialog" "$name"
  focus_and_keys "$file_dialog" Return
  wait_gone "$file_dialog" "the file dialog"
  wait_gone "$save" "the Save window"
}

save_through_dialogs Am 0 "$work/out/clicked.txt"
expect_file "$work/out/clicked.txt" '\xC0\xEA\xEA\xEE\xF0\xE4: Am (E,B,G,D,A,E): (01220x)\n' \
  "text layout of the clicked chord"

# --- Building from a typed name: start fret 5 in the edit (100, 15), "am7" in the chord box
# (5, 15) and Enter. Saved in the full layout under a name without extension: ".txt" is added.
template_w=290 template_h=156 width=$main_w height=$main_h
centre_of 100 15 16 14
click "$main" "$cx" "$cy"
focus_and_keys "$main" ctrl+a BackSpace
type_text "$main" 5
click "$main" 15 $((15 + du_y / 2))
focus_and_keys "$main" ctrl+a BackSpace
type_text "$main" am7
focus_and_keys "$main" Return

save_through_dialogs am7 2 "$work/out/built"
expect_file "$work/out/built.txt" '\xC0\xEA\xEA\xEE\xF0\xE4: am7\nE ----*---------\nB ----*---------\nG ----*---------\nD ----*---------\nA ------*-------\nE ----*---------\n' \
  "full layout of am7 built from fret 5"

# --- Leaving: with the start-fret edit empty, "Выход" (125, 260) warns and the window stays;
# with a digit in it, "Выход" ends the program with status 0.
template_w=290 template_h=156 width=$main_w height=$main_h
centre_of 100 15 16 14
click "$main" "$cx" "$cy"
focus_and_keys "$main" ctrl+a BackSpace
centre_of 125 260 45 14
click "$main" "$cx" "$cy"
warning=$(wait_new_window "$main") || exit 1
[ "$(xdotool getwindowname "$warning")" = zelkor ] ||
  die "the message box is titled '$(xdotool getwindowname "$warning")', not with the program's name"
focus_and_keys "$warning" Return
wait_gone "$warning" "the message about the start fret"
kill -0 "$app_pid" 2>/dev/null || die "Exit with an empty start fret ended the program"
template_w=290 template_h=156 width=$main_w height=$main_h
centre_of 100 15 16 14
click "$main" "$cx" "$cy"
type_text "$main" 0
centre_of 125 260 45 14
click "$main" "$cx" "$cy"

deadline=$((SECONDS + step_timeout))
while kill -0 "$app_pid" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.05; done
kill -0 "$app_pid" 2>/dev/null && die "the program is still running after Exit"
wait "$app_pid"
status=$?
app_pid=
((status == 0)) || die "the program ended with status $status"
echo "PASS"
