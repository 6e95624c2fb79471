#!/usr/bin/env bash
# Cross-builds the Windows program, its archiver and their tests with
# MinGW-w64 (tools/windows-build.sh) and runs them under wine:
#   - the core and the run script through wine's cmd.exe to a recording
#     recorder in place of the archiver, without a display;
#   - the chooser and dialog tests on Qt's offscreen platform;
#   - archives made by the Linux archiver read by the Windows one and the
#     other way round (needs the Linux build in build/);
#   - the zip is made, and the program in it starts on a virtual display;
#   - the installer is made, installs for the user and for the machine,
#     registers the program with Explorer and uninstalls cleanly.
#   tools/windows-tests.sh
# Needs the packages in tools/packages.txt (tools/deps.sh).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build-windows"

wine_program=$(command -v /usr/lib/wine/wine64 || command -v wine64 || command -v wine || true)
for tool in "$wine_program" Xvfb xdpyinfo openbox xdotool unzip; do
  if [ -z "$tool" ] || ! command -v "$tool" >/dev/null; then
    echo "windows-tests: missing ${tool:-wine}; install tools/packages.txt (tools/deps.sh)" >&2
    exit 1
  fi
done

bash "$root/tools/windows-build.sh" arkvel archiver record_stub core_tests windows_tests dialog_tests \
  folder_chooser_tests

# A private wine prefix under the build folder.
export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
# winemenubuilder would copy the installer's shortcuts and file type into
# this machine's own desktop menus.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export ARKVEL_WINE="$wine_program"
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
trap '"$wineserver" -k >/dev/null 2>&1 || true' EXIT
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  env -u DISPLAY "$wine_program" wineboot -i >/dev/null 2>&1
  "$wineserver" -w
fi

# Without a display consoles are made without windows.
headless() { env -u DISPLAY -u WAYLAND_DISPLAY "$wine_program" "$@"; }
# Wine takes its Windows locale from the environment, glibc locale installed
# or not. en-US makes the console's OEM code page 437, as the run-script
# fixtures expect.
LC_ALL=en_US.UTF-8 headless "$build/bin/core_tests.exe" --gtest_color=no
LC_ALL=en_US.UTF-8 headless "$build/bin/windows_tests.exe" --gtest_color=no --gtest_filter='-ArchiverConsole.*'
# Everything else works on real file names, which wine can only carry to
# the Linux file system under a locale glibc has: C.UTF-8 always is.
"$wineserver" -k >/dev/null 2>&1 || true
export LC_ALL=C.UTF-8
# The chooser and dialog tests run on Qt's own Windows platform, through
# wine's X driver on a virtual display: wine's offscreen platform has no
# fonts, so its windows come out far larger than the screen. Wine hands no
# QT_* variable to a Windows program, hence -platform.
source "$root/tests/windows/virtual_display.sh"
start_virtual_display
trap '"$wineserver" -k >/dev/null 2>&1 || true; kill "${virtual_display_pids[@]}" 2>/dev/null || true' EXIT
"$wine_program" "$build/bin/folder_chooser_tests.exe" -platform windows --gtest_color=no
"$wine_program" "$build/bin/dialog_tests.exe" -platform windows --gtest_color=no
# The archiver in a console of its own: wine gives a full console only on
# a display.
"$wine_program" "$build/bin/windows_tests.exe" --gtest_color=no --gtest_filter='ArchiverConsole.*'

if [ -x "$root/build/bin/qzm0969.exe" ]; then
  bash "$root/tests/windows/archiver_exchange.sh" "$root/build/bin/qzm0969.exe" "$build/bin/qzm0969.exe"
else
  echo "windows-tests: no Linux archiver in build/bin; build the Linux program first" >&2
  exit 1
fi

made=$(bash "$root/tools/windows-package.sh")
zip=$(sed -n 1p <<<"$made")
setup=$(sed -n 2p <<<"$made")
bash "$root/tests/windows/round_trip.sh" "$zip" "$root/build/bin/qzm0969.exe"
bash "$root/tests/windows/installer.sh" "$setup" "$root/build/bin/qzm0969.exe"
