#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds everything with
# warnings as errors and runs every test: the Windows program under wine,
# then the whole Linux suite with CTest.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/tools/deps.sh"
source "$root/tools/compiler-cache.sh"
bash "$root/tools/check-format.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DARKVEL_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$root/build" -j"$(nproc)"
bash "$root/tools/windows-tests.sh"
cd "$root/build"
ctest --output-on-failure -j"$(nproc)"
