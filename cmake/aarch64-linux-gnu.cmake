# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-build for 64-bit Arm Linux with Debian's cross toolchain
# (crossbuild-essential-arm64) and the arm64 multiarch packages of the
# libraries (qt6-base-dev:arm64, libgtest-dev:arm64, ...):
#
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
#
# Every test program runs through qemu user-mode emulation
# (qemu-user-static), so ctest works on an x86-64 machine without binfmt
# registration.  The arm64 Debian package is cross-built from debian/ with
# dpkg-buildpackage -a arm64, which sets up CMake the same way.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# The multiarch packages put their libraries under /usr/lib/aarch64-linux-gnu
# but their headers into the shared /usr/include, so both trees are roots.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config (which Qt's find modules use, for xkbcommon for one) reads the
# arm64 .pc files only, not the host's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

# -L / lets the emulator find the arm64 loader and libraries of the
# multiarch packages where they are installed.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L /)
