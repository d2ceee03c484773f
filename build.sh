#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up a Debian 12 (bookworm) or Debian 13 (trixie) machine for Lumivex
# (as root, or with sudo), builds it, and then either opens the window
# (./build.sh run) or runs the whole test suite (./build.sh test).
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
  libmpfr-dev  # the referee of the logarithm's tests
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libxkbcommon-dev  # looked for by Qt's GUI module when the project is configured
  fonts-inter  # the window's face: 13-pixel characters, "0" 16 pixels high
  locales      # the window's tests compile a German locale with localedef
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
  deps)
    shift
    install_missing "${PACKAGES[@]}" "$@"
    ;;
  *)
    echo "usage: $0 run | test | deps [PACKAGE...]" >&2
    exit 2
    ;;
esac
