#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up a Debian 12 (bookworm) or Debian 13 (trixie) machine for Lumivex
# (as root, or with sudo), builds it, and then either opens the window
# (./build.sh run) or runs the whole test suite (./build.sh test).  ./build.sh
# web builds the page, a static site in build-web/site (WEB_BUILD_DIR), with
# Debian's emscripten.
# ./build.sh deps installs the packages below, and any named after it,
# without building.
#
# JOBS=N sets the parallel jobs of the build and the tests (default: all
# cores); LUMIVEX_WERROR=ON makes every compiler warning an error.
set -euo pipefail
cd "$(dirname "$0")"

# Every name exists on both releases.
PACKAGES=(
  build-essential cmake pkgconf
  libgtest-dev libgmock-dev libbenchmark-dev
  libfast-float-dev  # the benchmarks' yardstick for reading numbers
  libmpfr-dev  # the referee of the logarithm's tests
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-base-private-dev  # the platform's own pixels of the screen and the frame
  libxkbcommon-dev  # looked for by Qt's GUI module when the project is configured
  fonts-inter  # the window's face: 13-pixel characters, "0" 16 pixels high
  locales      # the window's tests compile a German locale with localedef
  # The window's test read by a screen reader's interface: a display, a
  # private session bus with the accessibility bus, and AT-SPI for Python.
  xvfb dbus-daemon at-spi2-core python3-pyatspi
  openbox  # the window manager of the scaled-screen tests on X
)
# The page: the compiler, node for its tools and the tests, rsvg-convert for
# the icon's PNG sizes, python3 to serve it; the three engines of the browser
# tests, WebKit's on an X display of its own.
WEB_PACKAGES=(
  cmake make emscripten nodejs librsvg2-bin python3 fonts-inter
  python3-fonttools python3-brotli  # the font cut to the letters in use, as WOFF2
  esbuild  # the page's modules bundled into one file
  chromium firefox-esr webkit2gtk-driver xvfb
)

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    # A fresh Debian has no sudo: then root has to install them.
    command -v sudo >/dev/null || {
      echo "build.sh: missing packages, and no sudo to install them: su -c 'apt-get install ${missing[*]}'" >&2
      exit 1
    }
    sudo=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 \
    install -y -q --no-install-recommends "${missing[@]}"
}

BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)}
# One configuration for both commands, so that "test" after "run" compiles
# only the tests and benchmarks; "run" builds nothing but the program.
configure() {
  cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_COMPILE_WARNING_AS_ERROR="${LUMIVEX_WERROR:-OFF}"
}

case "${1:-}" in
  run)
    install_missing "${PACKAGES[@]}"
    configure
    cmake --build "$BUILD_DIR" -j "$JOBS" --target lumivex
    exec "$BUILD_DIR/ui/lumivex"
    ;;
  test)
    install_missing "${PACKAGES[@]}"
    configure
    cmake --build "$BUILD_DIR" -j "$JOBS"
    ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS"
    ;;
  web)
    install_missing "${WEB_PACKAGES[@]}"
    web_dir=${WEB_BUILD_DIR:-build-web}
    emcmake cmake -S . -B "$web_dir" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_COMPILE_WARNING_AS_ERROR="${LUMIVEX_WERROR:-OFF}" \
      -DLUMIVEX_BUILD_UI=OFF -DLUMIVEX_BUILD_TESTS=OFF -DLUMIVEX_BUILD_BENCH=OFF
    cmake --build "$web_dir" -j "$JOBS"
    echo "The page is in $web_dir/site: python3 -m http.server -d $web_dir/site"
    ;;
  deps)
    shift
    install_missing "${PACKAGES[@]}" "$@"
    ;;
  *)
    echo "usage: $0 run | test | web | deps [PACKAGE...]" >&2
    exit 2
    ;;
esac
