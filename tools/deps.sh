# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by run.sh and test.sh: installs the Debian packages that are missing.
# install_packages PACKAGE...
install_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# What building the two programs needs: Qt's widgets and printing (qt6-base-dev), its SVG
# renderer for the PNG export and its sound output; lrelease and Qt's CMake rules for it (the
# window's translations), and the X C binding (the display check before Qt starts). Qt's own
# translations let its file dialog and buttons speak the window's language.
build_packages=(cmake g++ make pkg-config qt6-base-dev libgl-dev qt6-svg-dev qt6-multimedia-dev
                qt6-l10n-tools qt6-tools-dev libxcb1-dev qt6-translations-l10n)
# What the tests need on top of that.
# The board's accessibility test switches Qt's platform accessibility on (its private headers);
# the end-to-end test runs the window in English and in Russian (every locale, generated), and
# reads the chord line as a screen reader does: a D-Bus session, the accessibility bus and its
# registry, and Python's AT-SPI bindings.
test_packages=(libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xauth xdotool
               fonts-dejavu-core
               # the readers that check the exported files: a ChordPro renderer and Ghostscript
               # for its PostScript; xmllint with the SVG 1.1 DTD; an SVG renderer and netpbm
               # to read its PNG back
               chordii ghostscript libxml2-utils w3c-sgml-lib librsvg2-bin netpbm
               # the window's print to PDF, read back as a picture; a sound server of the
               # test's own for the window's strum
               poppler-utils pulseaudio
               # the accessibility tests: Qt's platform layer, the locales, a D-Bus session
               # with the accessibility bus, and its Python reader
               qt6-base-private-dev locales-all dbus-daemon at-spi2-core python3-gi
               gir1.2-atspi-2.0
               # the C library's own translations, which a save's error wording must not take
               libc-l10n)
# What bench/window/run_window_bench.sh needs (not run by test.sh): GNU time, which
# reports a process's peak memory.
window_bench_packages=(time)
# What the install and package checks need: the validators, lintian, dpkg-shlibdeps, the page
# renderer, and a display for the unpacked window program.
package_packages=(lintian desktop-file-utils appstream dpkg-dev file binutils man-db groff-base
                  bsdextrautils xvfb xdotool)
# What bench/logic/compare_tonal.sh needs (not run by test.sh); it installs them only when node
# or npm is missing, since a node from elsewhere brings its own npm.
compare_packages=(nodejs npm)
# What the sanitizer build and the fuzzers need: clang with libFuzzer, and the symbolizer
# that turns their reports into file names and lines; setpriv, for the permission tests.
hardening_packages=(clang libclang-rt-14-dev llvm util-linux)
# What the window's tests need: the narrow sans-serif face that the dialogs fall back to, so
# that controls keep their sizes and places on every machine.
ui_packages=(fonts-dejavu-extra)
