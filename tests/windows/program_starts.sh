#!/usr/bin/env bash
# The Windows program as a user gets it: the zip unpacked into a folder
# whose name holds a blank and an "ä", arkvel.exe started under wine on a
# virtual X display, its main window shown, then closed with the keyboard
# (Alt+F4), after which the program must end by itself.
#   tests/windows/program_starts.sh ZIP
# Expects ARKVEL_WINE and WINEPREFIX set (tools/windows-tests.sh does).
set -euo pipefail

zip=$1
wine=${ARKVEL_WINE:?set ARKVEL_WINE to wine\'s loader}

work=$(mktemp -d "${TMPDIR:-/tmp}/arkvel-starts.XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*" >&2
  echo "0 passed, 1 failed"
  exit 1
}

# Waits up to $2 seconds for a condition given as a command.
wait_for() {
  local what=$1 limit=$2 start=$SECONDS
  shift 2
  until "$@"; do
    [ $((SECONDS - start)) -lt "$limit" ] || fail "waited ${limit}s for $what"
    sleep 0.2
  done
}

app="$work/Arkvel Tools ä"
mkdir -p "$app" "$work/home"
(cd "$app" && unzip -q "$zip")
exe=$(find "$app" -name arkvel.exe | head -n1)
[ -n "$exe" ] || fail "the zip holds no arkvel.exe"
[ -f "$(dirname "$exe")/qzm0969.exe" ] || fail "the zip holds no qzm0969.exe beside arkvel.exe"
[ -f "$(dirname "$exe")/README.txt" ] || fail "the zip holds no README.txt"
[ -d "$(dirname "$exe")/licenses/qt" ] || fail "the zip holds no licence texts for Qt"

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
display_up() { xdpyinfo >/dev/null 2>&1; }
wait_for "the X display" 20 display_up
openbox >/dev/null 2>&1 &
pids+=($!)

(cd "$work/home" && exec "$wine" "$exe") >/dev/null 2>&1 &
program=$!
pids+=("$program")
shown() { xdotool search --onlyvisible --name '^Arkvel Archiver$' >/dev/null 2>&1; }
wait_for "the main window" 90 shown
window=$(xdotool search --onlyvisible --name '^Arkvel Archiver$' | head -n1)
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
xdotool key --window "$window" alt+F4
ended() { ! kill -0 "$program" 2>/dev/null; }
wait_for "the program to end after Alt+F4" 30 ended
[ ! -e "$work/home/run.bat" ] || fail "a run.bat was left behind"
echo "ok: arkvel.exe from the unpacked zip starts, shows its window and ends"
echo "1 passed, 0 failed"
