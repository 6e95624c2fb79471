#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds everything with
# warnings as errors and runs every test: the Windows program under wine,
# and beside it the whole Linux suite with CTest.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/tools/deps.sh"
source "$root/tools/build-settings.sh"
bash "$root/tools/check-format.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DARKVEL_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$root/build" -j"$(nproc)"
# The Linux suite runs beside the Windows one, whose wine processes leave
# much of the machine idle; its report follows the Windows one's.
report=$(mktemp "${TMPDIR:-/tmp}/arkvel-ctest.XXXXXX")
(cd "$root/build" && exec ctest --output-on-failure -j"$(nproc)") >"$report" 2>&1 &
linux=$!
trap 'kill "$linux" 2>/dev/null || true; rm -f "$report"' EXIT
windows_status=0
bash "$root/tools/windows-tests.sh" || windows_status=$?
linux_status=0
wait "$linux" || linux_status=$?
cat "$report"
if [ "$windows_status" -ne 0 ]; then
  echo "test: the Windows tests failed (status $windows_status); their output is above the Linux report" >&2
fi
[ "$windows_status" -eq 0 ] && [ "$linux_status" -eq 0 ]
