#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real zelkor window from the keyboard alone, heard as a screen reader hears it: on a
# private Xvfb display with a D-Bus session of its own, whose accessibility bus (at-spi2) the
# window joins, the chord line is read through the bus at start-up, the board is reached with
# Shift+Tab, a fingering is set with the arrows and Space, and the chord line, the focused cell
# and the board's description are read again; Tab and Space on "Выход" end the program. Then
# in the standard notation: the row of chord boxes is read as a list whose items are the boxes
# in view, each read as the board reads its fingering, and its focused item follows the arrows
# and Page Down.
#
# usage: window_a11y_e2e.sh PATH_TO_ZELKOR
# Every wait has a deadline; the display, the bus and the program are stopped on any exit.
set -uo pipefail

program=${1:?usage: window_a11y_e2e.sh PATH_TO_ZELKOR}
reader="$(dirname "$0")/read_accessible.py"
step_timeout=${ZELKOR_E2E_STEP_TIMEOUT:-15}
for tool in dbus-daemon /usr/bin/python3; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (tools/deps.sh)" >&2; exit 1; }
done
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
  { echo "FAIL: python3-gi and gir1.2-atspi-2.0 are not installed (tools/deps.sh)" >&2; exit 1; }
source "$(dirname "$0")/e2e_session.sh"
source "$(dirname "$0")/window_steps.sh"

step "start a D-Bus session of the test's own"
# The accessibility bus and its registry are started by the session bus, and end with it.
also_stopped=$(dbus-daemon --session --fork --print-pid --address="unix:path=$work/bus") ||
  die "dbus-daemon did not start"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"
mkdir -p "$work/config" "$work/runtime" "$work/home"
chmod 700 "$work/runtime"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home"

# read_until WHAT EXPECTED: polls the bus until read_accessible.py WHAT prints EXPECTED (its
# first line); prints what it read last.
read_until() {
  local deadline=$((SECONDS + step_timeout)) got=
  while ((SECONDS < deadline)); do
    kill -0 "$app_pid" 2>/dev/null || die "the program ended while reading '$1'"
    got=$(timeout 10 /usr/bin/python3 "$reader" "$1" 2>/dev/null | head -n 1)
    [ "$got" = "$2" ] && { echo "$got"; return 0; }
    sleep 0.2
  done
  die "the bus gave '$got' for $1, expected '$2'"
}

# start_program: the program in Russian, with its accessibility on; sets app_pid and main.
start_program() {
  env LANG=ru_RU.UTF-8 LANGUAGE= LC_ALL= LC_MESSAGES= QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/zelkor.log" 2>&1 &
  app_pid=$!
  echo "$app_pid" >"$work/app.pid"
  main=
  local deadline=$((SECONDS + step_timeout))
  while [ -z "$main" ] && ((SECONDS < deadline)); do
    main=$(xdotool search --onlyvisible --pid "$app_pid" --name '^Zelkor$' 2>/dev/null | head -n 1)
    [ -n "$main" ] || sleep 0.05
  done
  [ -n "$main" ] || die "no window named Zelkor appeared"
}

step "start $program in Russian, with its accessibility on"
start_program

step "the screen reader hears the start-up chord"
echo "  chord line: $(read_until chord-line 'Аккорд: A')"
echo "  board: $(timeout 10 /usr/bin/python3 "$reader" board | tr '\n' ' ')"
echo "  chord box labelled by: $(read_until chord-box 'Аккорд')"

step "Shift+Tab twice from 'Показать аккорд' reaches the board, its cursor on string 1, open"
keys "$main" shift+Tab shift+Tab
echo "  focus: $(read_until focus '1 струна, открытая')"

step "Down, Right, Space: string 2 at fret 1, A minor"
keys "$main" Down Right
echo "  focus: $(read_until focus '2 струна, лад 1')"
keys "$main" space
echo "  chord line: $(read_until chord-line 'Аккорд: Am')"
description=$(timeout 10 /usr/bin/python3 "$reader" board | sed -n 2p)
expected="1 струна: Ми, открытая; 2 струна: лад 1, До; 3 струна: лад 2, Ля; 4 струна: лад 2, Ми; 5 струна: Ля, открытая; 6 струна: Ми, открытая"
[ "$description" = "$expected" ] || die "the board reads '$description', expected '$expected'"
echo "  board: $description"

step "Tab three times to 'Выход', Space: the program ends with status 0"
keys "$main" Tab Tab Tab space
ends_with_status_0 "the program"

step "start it again in the standard notation"
mkdir -p "$work/config/zelkor"
printf 'notation=standard\n' >"$work/config/zelkor/zelkor.conf"
start_program

# row_item K: the name of item K (from 1) of the row as the bus lists it; row_line K: its line.
row_line() { timeout 10 /usr/bin/python3 "$reader" row 2>/dev/null | sed -n "$(($1 + 2))p"; }
row_item() { row_line "$1" | cut -d'|' -f1; }

step "the row is a list of the boxes in view, each read as the board reads its fingering"
echo "  row: $(read_until row 'Варианты')"
items=$(timeout 10 /usr/bin/python3 "$reader" row | sed -n 2p)
((items >= 3)) || die "the row lists $items boxes, expected the boxes in view (3 or more)"
echo "  items: $items"
board=$(timeout 10 /usr/bin/python3 "$reader" board | sed -n 2p)
first=$(row_line 1)
case "$first" in
  "Вариант 1 из "*"|$board (selected)") echo "  item 1: $first" ;;
  *) die "the first box reads '$first', expected 'Вариант 1 из …|$board (selected)'" ;;
esac
total=${first#Вариант 1 из }
total=${total%%[,|]*}
[[ $total =~ ^[0-9]+$ ]] || die "no length of the list in '$first'"

step "Shift+Tab twice from 'Показать аккорд' reaches the row, its first box focused"
keys "$main" shift+Tab shift+Tab
echo "  focus: $(read_until focus "$(row_item 1)")"

step "Right twice: the third box is focused"
keys "$main" Right Right
echo "  focus: $(read_until focus "$(row_item 3)")"
case "$(row_item 3)" in
  "Вариант 3 из $total"* | "Неполный вариант 3 из $total"*) ;;
  *) die "the third box is named '$(row_item 3)'" ;;
esac

step "Page Down: the board shows the second voicing, the focus and the selection go with it"
keys "$main" Next
echo "  focus: $(read_until focus "$(row_item 2)")"
second=$(row_line 2)
[[ $second == *" (selected)" ]] || die "the second box is not selected: '$second'"
board=$(timeout 10 /usr/bin/python3 "$reader" board | sed -n 2p)
[ "${second#*|}" = "$board (selected)" ] ||
  die "the second box reads '${second#*|}', the board '$board'"
echo "  board: $board"
echo "PASS"
