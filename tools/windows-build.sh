#!/usr/bin/env bash
# Cross-builds the Windows program, its archiver and their tests with
# MinGW-w64 into build-windows/, against the static libraries that
# tools/windows-deps.sh builds (once per machine) from Debian's sources.
#   tools/windows-build.sh [target ...]    default: everything
# Needs the packages in tools/packages.txt (tools/deps.sh).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/tools/build-settings.sh"
build="$root/build-windows"
toolchain="$root/cmake/mingw-w64.cmake"

for tool in x86_64-w64-mingw32-g++-posix cmake ninja; do
  command -v "$tool" >/dev/null || {
    echo "windows-build: missing $tool; install tools/packages.txt (tools/deps.sh)" >&2
    exit 1
  }
done
if [ ! -f /usr/src/googletest/CMakeLists.txt ]; then
  echo "windows-build: missing /usr/src/googletest; install the googletest package" >&2
  exit 1
fi

# name=prefix lines for zstd, libarchive, botan and qt.
deps=$(bash "$root/tools/windows-deps.sh")
prefixes=$(echo "$deps" | sed -n 's/^[a-z]*=//p' | paste -sd ';')
qt=$(echo "$deps" | sed -n 's/^qt=//p')

# GoogleTest from Debian's sources, built once with the cross compiler.
gtest_prefix="$build/googletest"
if [ ! -f "$gtest_prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -G Ninja -S /usr/src/googletest -B "$build/googletest-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON \
    -DCMAKE_INSTALL_PREFIX="$gtest_prefix" >/dev/null
  cmake --build "$build/googletest-build" >/dev/null
  cmake --install "$build/googletest-build" >/dev/null
fi

cmake -G Ninja -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DARKVEL_WINDOWS_PREFIXES="$prefixes;$gtest_prefix" -DQt6_DIR="$qt/lib/cmake/Qt6" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DGTest_DIR="$gtest_prefix/lib/cmake/GTest" >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$build" "${targets[@]}"
