#!/usr/bin/env bash
# Cross-builds the core and the Windows tests with MinGW-w64 and runs them
# under wine without a display: the run script goes through wine's cmd.exe
# to a recording stand-in for the archiver.
#   tools/windows-tests.sh [gtest options]   build into build-windows and run
# Needs the packages mingw-w64, wine, wine64 and googletest (tools/deps.sh).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build-windows"
toolchain="$root/cmake/mingw-w64.cmake"
jobs=2

wine_program=$(command -v /usr/lib/wine/wine64 || command -v wine64 || command -v wine || true)
for tool in x86_64-w64-mingw32-g++ cmake "$wine_program"; do
  if [ -z "$tool" ] || ! command -v "$tool" >/dev/null; then
    echo "windows-tests: missing ${tool:-wine}; install tools/packages.txt (tools/deps.sh)" >&2
    exit 1
  fi
done
if [ ! -f /usr/src/googletest/CMakeLists.txt ]; then
  echo "windows-tests: missing /usr/src/googletest; install the googletest package" >&2
  exit 1
fi

# GoogleTest from Debian's sources, built once with the cross compiler.
gtest_prefix="$build/googletest"
if [ ! -f "$gtest_prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$build/googletest-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON \
    -DCMAKE_INSTALL_PREFIX="$gtest_prefix" >/dev/null
  cmake --build "$build/googletest-build" -j"$jobs" >/dev/null
  cmake --install "$build/googletest-build" >/dev/null
fi

cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DARKVEL_CORE_ONLY=ON \
  -DCMAKE_BUILD_TYPE=Release -DGTest_DIR="$gtest_prefix/lib/cmake/GTest" >/dev/null
cmake --build "$build" --target windows_tests record_stub core_tests -j"$jobs"

# A private wine prefix under the build folder; no display, so consoles are
# created without windows.
export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
# Wine takes its Windows locale from the environment, glibc locale installed
# or not. en-US makes the console's OEM code page 437, as the fixtures expect.
wine() { env LC_ALL=en_US.UTF-8 "$wine_program" "$@"; }
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
trap '"$wineserver" -k >/dev/null 2>&1 || true' EXIT
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wine wineboot -i >/dev/null 2>&1
  "$wineserver" -w
fi

wine "$build/bin/core_tests.exe" --gtest_color=no "$@"
wine "$build/bin/windows_tests.exe" --gtest_color=no "$@"
