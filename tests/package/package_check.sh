#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks of the installed tree and of the Debian package: package_check.sh CHECK.
# CTest passes the build and source folders, the version and the programs that exist in the
# environment (see CMakeLists.txt beside this file); every check exits 77 to be counted as
# skipped when what it needs is not built yet.
set -euo pipefail

: "${ZELKOR_BUILD:?}" "${ZELKOR_SOURCE:?}" "${ZELKOR_WORK:?}" "${ZELKOR_VERSION:?}"
read -ra programs <<<"${ZELKOR_PROGRAMS:-}"
app_id=org.zelkor.Zelkor
maintainer="Zelkor developers <maintainers@zelkor.org>"
stage=$ZELKOR_WORK/stage
deb_dir=$ZELKOR_WORK/deb
unpacked=$deb_dir/root

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
skip() {
  echo "SKIPPED: $*"
  exit 77
}
has_program() {
  local p
  for p in "${programs[@]}"; do [ "$p" = "$1" ] && return 0; done
  return 1
}
need_program() { has_program "$1" || skip "the program $1 is not built in this tree"; }
the_deb() {
  local debs=("$deb_dir"/zelkor_*.deb)
  [ -f "${debs[0]}" ] || fail "no package in $deb_dir: the package.deb_build test has not run"
  echo "${debs[0]}"
}
# A manual page as plain text, as man shows it in a UTF-8 terminal, so that the checks see the
# words a reader sees rather than troff's escapes.
render_page() {
  LC_ALL=C.UTF-8 MANWIDTH=250 MAN_KEEP_FORMATTING= man -l -E UTF-8 "$1" 2>&1 | col -b
}

# Installs the build tree into a fresh folder as a user's `cmake --install` would.
check_stage() {
  rm -rf "$stage"
  DESTDIR=$stage cmake --install "$ZELKOR_BUILD" --prefix /usr
}

# Every file lands where the desktop and man look for it.
check_installed_files() {
  local usr=$stage/usr missing=0 f
  local expected=(
    "share/applications/$app_id.desktop"
    "share/metainfo/$app_id.metainfo.xml"
    "share/icons/hicolor/32x32/apps/$app_id.png"
    "share/man/man1/zelkor.1.gz"
    "share/man/man1/zelkor-cli.1.gz"
    "share/man/ru/man1/zelkor.1.gz"
    "share/doc/zelkor/copyright"
  )
  for f in "${programs[@]}"; do expected+=("bin/$f"); done
  for f in "${expected[@]}"; do
    [ -f "$usr/$f" ] || { echo "missing: /usr/$f" >&2; missing=1; }
  done
  for f in "${programs[@]}"; do
    [ -x "$usr/bin/$f" ] || { echo "not executable: /usr/bin/$f" >&2; missing=1; }
  done
  # Each themed icon must have the size of the folder it sits in, or the theme scales the
  # wrong picture.
  local icon size dims
  for icon in "$usr"/share/icons/hicolor/*x*/apps/"$app_id".png; do
    size=$(basename "$(dirname "$(dirname "$icon")")")
    dims=$(file -b "$icon" | sed -n 's/^PNG image data, \([0-9]*\) x \([0-9]*\),.*/\1x\2/p')
    [ "$dims" = "$size" ] || { echo "icon in $size is $dims: $icon" >&2; missing=1; }
  done
  for f in "$usr"/share/man/man1/*.gz "$usr"/share/man/*/man1/*.gz; do
    gzip -t "$f" || { echo "not a gzip file: $f" >&2; missing=1; }
  done
  [ $missing -eq 0 ] || fail "the installed tree is incomplete"
}

check_desktop_entry() {
  local entry=$stage/usr/share/applications/$app_id.desktop key
  desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
  # desktop-file-validate passes an entry whose icon or command is not installed.
  local icon exec
  icon=$(sed -n 's/^Icon=//p' "$entry")
  exec=$(sed -n '/^\[Desktop Entry\]/,/^\[/ s/^Exec=\([^ ]*\).*/\1/p' "$entry")
  [ "$icon" = "$app_id" ] || fail "Icon=$icon, expected $app_id"
  compgen -G "$stage/usr/share/icons/hicolor/*/apps/$icon.*" >/dev/null ||
    fail "no themed icon named $icon is installed"
  [ "$exec" = zelkor ] || fail "Exec=$exec, expected zelkor"
  if has_program zelkor; then
    [ -x "$stage/usr/bin/$exec" ] || fail "the command $exec is not installed"
  fi
  for key in 'Name' 'Name\[ru\]' 'Comment' 'Comment\[ru\]'; do
    grep -q "^$key=." "$entry" || fail "no ${key//\\/} in the desktop entry"
  done
  # The menu's second entry starts the window in the standard notation.
  grep -qx 'Actions=standard;' "$entry" || fail "no standard-notation action in the desktop entry"
  local action
  action=$(sed -n '/^\[Desktop Action standard\]/,/^\[/p' "$entry")
  grep -qx 'Exec=zelkor --standard' <<<"$action" || fail "the action does not run zelkor --standard"
  grep -qx 'Name\[ru\]=Международные обозначения аккордов' <<<"$action" ||
    fail "the action has not the window menu's Russian name"
}

check_metainfo() {
  local info=$stage/usr/share/metainfo/$app_id.metainfo.xml
  appstreamcli validate --no-net "$info" || fail "appstreamcli rejects $info"
  # The tree check also finds the desktop entry that <launchable> names and its icon.
  appstreamcli validate-tree --no-net "$stage/usr" || fail "appstreamcli rejects the tree"
  grep -q '<p xml:lang="ru">' "$info" || fail "no Russian description"
}

# The warnings of man itself, run as lintian runs it, are what lintian reports about a page.
check_man_pages() {
  local page text warnings
  for page in "$stage"/usr/share/man/man1/*.1.gz "$stage"/usr/share/man/*/man1/*.1.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 \
               >/dev/null) || true
    [ -z "$warnings" ] || fail "groff warns about $page: $warnings"
    text=$(render_page "$page")
    grep -qE '^ +zelkor(-cli)? - ' <<<"$text" || fail "$page renders without a name line"
    # whatis and apropos find a page by the entry that lexgrog reads from its NAME section.
    lexgrog "$page" | grep -qE ': "zelkor(-cli)? - .' || fail "lexgrog finds no whatis entry in $page"
  done
}

# The version is written in several places; all of them must be the project's.
check_versions_agree() {
  local page info changelog
  for page in "$ZELKOR_SOURCE"/packaging/man/*.1 "$ZELKOR_SOURCE"/packaging/man/*/*.1; do
    grep '^\.TH ' "$page" | grep -qF " \"zelkor $ZELKOR_VERSION\" " ||
      fail "$page does not carry version $ZELKOR_VERSION in its .TH line"
  done
  info=$ZELKOR_SOURCE/packaging/$app_id.metainfo.xml
  grep -m1 '<release ' "$info" | grep -qF "version=\"$ZELKOR_VERSION\"" ||
    fail "the newest release in $info is not $ZELKOR_VERSION"
  changelog=$ZELKOR_SOURCE/packaging/deb/changelog
  [ "$(head -n1 "$changelog" | cut -d' ' -f1-2)" = "zelkor ($ZELKOR_VERSION)" ] ||
    fail "the top entry of $changelog is not $ZELKOR_VERSION"
  if has_program zelkor-cli; then
    local shown
    shown=$("$ZELKOR_BUILD/zelkor-cli" --version)
    [ "$shown" = "zelkor-cli $ZELKOR_VERSION" ] ||
      fail "zelkor-cli --version prints '$shown', expected 'zelkor-cli $ZELKOR_VERSION'"
  fi
}

# What --help names, the page documents, and the page documents no option that --help lacks.
check_cli_page_agrees() {
  need_program zelkor-cli
  local cli=$ZELKOR_BUILD/zelkor-cli source=$ZELKOR_SOURCE/packaging/man/zelkor-cli.1
  local help page_text word bad=0
  help=$("$cli" --help) || fail "zelkor-cli --help exits with $?"
  page_text=$(render_page "$source")
  disagree() {
    echo "$*" >&2
    bad=1
  }
  local help_options page_options commands
  help_options=$(grep -aoE -- '(^|[^a-z-])-(-[a-z][a-z-]*|[a-z])\b' <<<"$help" | grep -oE -- '-.*' | sort -u)
  page_options=$(grep -aoE -- '(^|[^a-z-])-(-[a-z][a-z-]*|[a-z])\b' <<<"$page_text" | grep -oE -- '-.*' | sort -u)
  commands=$(grep -aoE 'zelkor-cli [a-z][a-z-]*' <<<"$help" | sort -u)
  [ -n "$help_options" ] || fail "zelkor-cli --help names no options"
  [ -n "$commands" ] || fail "zelkor-cli --help names no commands"
  for word in $help_options; do
    grep -qwF -- "$word" <<<"$page_text" || disagree "--help names $word, the page does not"
  done
  for word in $page_options; do
    grep -qwF -- "$word" <<<"$help" || disagree "the page names $word, --help does not"
  done
  while read -r word; do
    grep -qF -- "$word" <<<"$page_text" || disagree "--help names '$word', the page does not"
  done <<<"$commands"

  # The layouts that the page lists under --save are the ones the program takes.
  local layouts
  layouts=$(sed -n '/^\.BI \\-\\-save /,/^\.TP/s/^\.B \([a-z][a-z0-9]*\)$/\1/p' "$source")
  [ -n "$layouts" ] || fail "the page lists no layouts under --save"
  for word in $layouts; do
    "$cli" name 0 2 2 2 0 0 --save "$word" - >/dev/null ||
      disagree "the page lists the layout $word, zelkor-cli refuses it"
    grep -qwF -- "$word" <<<"$help" || disagree "the page lists the layout $word, --help does not"
  done
  local status=0
  "$cli" name 0 2 2 2 0 0 --save no-such-layout - >/dev/null 2>&1 || status=$?
  [ $status -eq 2 ] || fail "an unknown layout gives status $status, not 2"

  # The exit statuses, when --help lists them, are the ones under EXIT STATUS.
  local help_statuses page_statuses
  help_statuses=$(sed -n '/^Exit status/,$p' <<<"$help" | tr '\n' ' ' |
                  grep -oE '(^|[:;]) *[0-9]+ ' | grep -oE '[0-9]+' | sort -u | xargs)
  page_statuses=$(sed -n '/^EXIT STATUS/,/^[A-Z]/p' <<<"$page_text" |
                  grep -oE '^ +[0-9]+ ' | grep -oE '[0-9]+' | sort -u | xargs)
  [ -n "$page_statuses" ] || fail "the page lists no exit statuses"
  if [ -n "$help_statuses" ] && [ "$help_statuses" != "$page_statuses" ]; then
    disagree "--help gives the exit statuses $help_statuses, the page $page_statuses"
  fi
  [ $bad -eq 0 ] || fail "zelkor-cli --help and zelkor-cli(1) disagree"
}

# Builds the package from this build tree and unpacks it; nothing is installed on the machine.
check_deb_build() {
  rm -rf "$deb_dir"
  cpack --config "$ZELKOR_BUILD/CPackConfig.cmake" -G DEB -B "$deb_dir"
  dpkg-deb -x "$(the_deb)" "$unpacked"
}

check_deb_fields() {
  local deb field expected value
  deb=$(the_deb)
  while IFS='|' read -r field expected; do
    value=$(dpkg-deb -f "$deb" "$field")
    [ "$value" = "$expected" ] || fail "$field is '$value', expected '$expected'"
  done <<EOF
Package|zelkor
Version|$ZELKOR_VERSION
Maintainer|$maintainer
Section|sound
Architecture|$(dpkg --print-architecture)
EOF
  dpkg-deb -f "$deb" Description | sed -n 2p | grep -q . || fail "no long description"
  # The dependencies are worked out from the binaries, so each built program brings its own.
  local depends
  depends=$(dpkg-deb -f "$deb" Depends)
  if [ ${#programs[@]} -gt 0 ]; then
    grep -q 'libc6 (>=' <<<"$depends" || fail "Depends '$depends' lacks libc6"
  fi
  if has_program zelkor; then
    grep -q 'libqt6widgets6' <<<"$depends" || fail "Depends '$depends' lacks Qt 6 Widgets"
    # "Прослушать" plays through Qt Multimedia, the PNG export draws with Qt's SVG renderer.
    grep -q 'libqt6multimedia6' <<<"$depends" || fail "Depends '$depends' lacks Qt 6 Multimedia"
    grep -q 'libqt6svg6' <<<"$depends" || fail "Depends '$depends' lacks Qt 6 SVG"
  fi
}

# The package ships exactly what `cmake --install` installs, all of it under /usr, so that
# removing the package leaves nothing behind.
check_deb_contents() {
  [ -d "$stage/usr" ] || fail "no installed tree in $stage: the package.stage test has not run"
  local packaged installed outside
  packaged=$(dpkg-deb -c "$(the_deb)" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./|/|' | sort)
  installed=$(cd "$stage" && find . ! -type d | sed 's|^\./|/|' | sort)
  outside=$(grep -v '^/usr/' <<<"$packaged" || true)
  [ -z "$outside" ] || fail "the package ships files outside /usr: $outside"
  [ "$packaged" = "$installed" ] ||
    fail "the package and cmake --install differ: $(diff <(echo "$installed") <(echo "$packaged"))"
  # Neither maintainer scripts nor configuration files: dpkg's own triggers are enough.
  local control
  control=$(dpkg-deb --ctrl-tarfile "$(the_deb)" | tar -t | sed 's|^\./||' | grep . | sort | xargs)
  [ "$control" = "control md5sums" ] || fail "unexpected control files: $control"
}

check_deb_lintian() {
  local deb report rc=0
  deb=$(the_deb)
  report=$(lintian --fail-on error --display-info --tag-display-limit 0 "$deb" 2>&1) || rc=$?
  echo "$report"
  [ $rc -eq 0 ] || fail "lintian exits with $rc"
  ! grep -q '^E: ' <<<"$report" || fail "lintian reports errors"
}

check_deb_binaries() {
  local p info dyn
  [ ${#programs[@]} -gt 0 ] || skip "neither program is built in this tree"
  for p in "${programs[@]}"; do
    info=$(file -b "$unpacked/usr/bin/$p")
    grep -q 'ELF' <<<"$info" || fail "usr/bin/$p is not an ELF program: $info"
    grep -q ', stripped' <<<"$info" || fail "usr/bin/$p is not stripped: $info"
    # A run path into the build tree would load libraries from there on a user's machine.
    dyn=$(readelf -d "$unpacked/usr/bin/$p")
    ! grep -qE 'RPATH|RUNPATH' <<<"$dyn" || fail "usr/bin/$p carries a run path"
  done
}

check_deb_cli_runs() {
  need_program zelkor-cli
  local out
  out=$(cd / && env -u LD_LIBRARY_PATH "$unpacked/usr/bin/zelkor-cli" name 0 2 2 2 0 0)
  [ "$out" = A ] || fail "zelkor-cli name 0 2 2 2 0 0 printed '$out', expected 'A'"
}

stop_pid() {
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# Starts the unpacked window program on a display of its own and waits for its window.
check_deb_window_shows() {
  need_program zelkor
  command -v Xvfb >/dev/null || fail "Xvfb is not installed"
  local display_fifo display found rc=0
  xvfb_pid="" app_pid=""
  # Whatever ends the check, a timeout included, takes the server and the program with it.
  trap 'stop_pid "$app_pid"; stop_pid "$xvfb_pid"' EXIT
  trap 'exit 1' TERM INT
  display_fifo=$(mktemp -u)
  mkfifo "$display_fifo"
  # -displayfd lets the server pick a free display itself, so that parallel tests never race
  # for one.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_fifo" 2>/dev/null &
  xvfb_pid=$!
  read -r -t 20 display <"$display_fifo" || true
  rm -f "$display_fifo"
  [ -n "${display:-}" ] || fail "Xvfb did not start"
  export DISPLAY=:$display
  (cd / && exec env -u LD_LIBRARY_PATH QT_QPA_PLATFORM=xcb "$unpacked/usr/bin/zelkor") &
  app_pid=$!
  found=$(timeout 30 xdotool search --sync --onlyvisible --name '^Zelkor$' 2>/dev/null) || rc=$?
  if [ $rc -eq 0 ] && [ -n "$found" ]; then
    # Shown and still running a moment later: it did not fall over after mapping the window.
    sleep 1
    kill -0 "$app_pid" 2>/dev/null || fail "zelkor ended right after showing its window"
  fi
  [ $rc -eq 0 ] && [ -n "$found" ] || fail "no window named Zelkor was shown (status $rc)"
  echo "window $found shown on :$display"
}

check="${1:?usage: package_check.sh CHECK}"
"check_$check"
