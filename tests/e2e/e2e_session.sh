# SPDX-License-Identifier: GPL-3.0-or-later
# The start that the window's end-to-end scripts share: their steps and failures, a work
# folder removed on any exit (kept in ZELKOR_E2E_KEEP when set), a private Xvfb display, and a
# watchdog. Sourced by a script that has set program and step_timeout; it writes the pid of the
# program it starts to $work/app.pid, for the watchdog, and keeps it in app_pid, for cleanup
# (and the pid of anything else it starts in also_stopped).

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
also_stopped=  # the pid of what a script starts besides the program (a session bus), if any
cleanup() {
  [ -n "$watchdog_pid" ] && kill "$watchdog_pid" 2>/dev/null
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$also_stopped" ] && kill "$also_stopped" 2>/dev/null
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
# Without -noreset an X server resets each time its last client leaves, and refuses new
# clients while it does: every xdotool call of the steps is such a client, and one that polls
# for the window while the program starts can leave just as the program connects, which then
# ends with "no X server answers there". The program's own start on a server that resets is
# tested in window_start_faults.
step "start Xvfb"
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x1024x24 3>"$work/displayfd" \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display_number=
read -r -t "$step_timeout" display_number <"$work/displayfd"
[ -n "$display_number" ] || { cat "$work/xvfb.log" >&2; die "Xvfb did not start"; }
export DISPLAY=":$display_number"

# Should this script be killed outright (SIGKILL from a timeout), nothing runs its cleanup:
# a watchdog then stops the program and the display once the script is gone, and tidies up.
script_pid=$$
(
  while kill -0 "$script_pid" 2>/dev/null; do sleep 1; done
  kill "$(cat "$work/app.pid" 2>/dev/null)" "$xvfb_pid" 2>/dev/null
  sleep 1
  rm -rf "$work"
) </dev/null >/dev/null 2>&1 &
watchdog_pid=$!
