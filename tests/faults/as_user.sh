#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program as the ordinary account "nobody", with the fault tests' second group 100,
# when we are root, who ignores permission bits; as it is otherwise. The program is copied to a
# folder that account may enter, since the build tree may lie under one that it may not.
#   as_user.sh PROGRAM [ARGUMENTS...]
set -eu
program=$1
shift
if [ "$(id -u)" -ne 0 ]; then
  exec "$program" "$@"
fi
command -v setpriv >/dev/null || { echo "as_user.sh: setpriv (util-linux) is missing" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/zelkor-as-user.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$program" "$work/"
# The window's modules (the SVG renderer, the sound), which it looks for beside the program.
for modules in "$(dirname "$program")/modules" "$(dirname "$program")/../modules"; do
  if [ -d "$modules" ]; then
    cp -r "$modules" "$work/modules"
    chmod -R a+rX "$work/modules"
    break
  fi
done
chmod 755 "$work" "$work/$(basename "$program")"
status=0
HOME=$work XDG_RUNTIME_DIR= setpriv --reuid=65534 --regid=65534 --groups=100 -- \
  "$work/$(basename "$program")" "$@" || status=$?
exit "$status"
