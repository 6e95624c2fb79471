#!/usr/bin/env bash
# The Windows program as a user gets it: the zip unpacked into a folder
# whose name holds a blank and an "ä", arkvel.exe started under wine on a
# virtual X display from a work folder, and driven with keys alone through
# Create (a source folder, AES, Improved), List and Extract with "save full
# path info". Wine's cmd.exe runs each run.bat in a console window of its
# own, the Windows archiver asks for the passphrase there, and the
# extracted files must equal the originals.
#   tests/windows/program_round_trip.sh ZIP
# Expects ARKVEL_WINE and WINEPREFIX set (tools/windows-tests.sh does).
set -euo pipefail

zip=$1
wine=${ARKVEL_WINE:?set ARKVEL_WINE to wine\'s loader}
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

work=$(mktemp -d "${TMPDIR:-/tmp}/arkvel-round-trip.XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  "$wineserver" -k >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*" >&2
  if [ -n "${DISPLAY:-}" ] && command -v xwd >/dev/null; then
    xwd -root -silent >"${TMPDIR:-/tmp}/arkvel-round-trip-failure.xwd" 2>/dev/null &&
      echo "screen kept in ${TMPDIR:-/tmp}/arkvel-round-trip-failure.xwd" >&2
  fi
  echo "0 passed, 1 failed"
  exit 1
}

# Waits up to $2 seconds (default 60) for a condition given as a command.
wait_for() {
  local what=$1 limit=${2:-60} start=$SECONDS
  shift 2
  until "$@"; do
    [ $((SECONDS - start)) -lt "$limit" ] || fail "waited ${limit}s for $what"
    sleep 0.2
  done
}

# The newest visible window whose title matches, activated for the keys.
window_shown() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
focus_window() {
  wait_for "the window \"$1\"" 60 window_shown "$1"
  local id
  id=$(xdotool search --onlyvisible --name "$1" | tail -n1)
  xdotool windowactivate --sync "$id" >/dev/null 2>&1 || xdotool windowfocus --sync "$id"
}
window_gone() { ! window_shown "$1"; }
keys() { xdotool key --delay 120 "$@"; }
type_text() { xdotool type --delay 60 "$1"; }

app="$work/Arkvel Tools ä"
mkdir -p "$app"
(cd "$app" && unzip -q "$zip")
exe=$(find "$app" -name arkvel.exe | head -n1)
[ -f "$(dirname "$exe")/qzm0969.exe" ] || fail "the zip holds no qzm0969.exe beside arkvel.exe"

data="$work/home"
mkdir -p "$data/photos/2024" "$data/restore"
printf 'a picture\n' >"$data/photos/a.jpg"
head -c 200000 /dev/urandom >"$data/photos/2024/b.raw"
printf 'größe\n' >"$data/photos/2024/ü.txt"
passphrase="round trip"

# A display of our own, with a window manager so that focus follows the
# newest window.
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
wait_for "the X display" 20 xdpyinfo
openbox >/dev/null 2>&1 &
pids+=($!)

(cd "$data" && "$wine" "$exe" >/dev/null 2>&1) &
pids+=($!)
focus_window "Arkvel Archiver"

# shellcheck source=tests/windows/round_trip_keys.sh
source "$(dirname "${BASH_SOURCE[0]}")/round_trip_keys.sh"

diff -r "$data/photos" "$data/restore/photos" || fail "the extracted files differ from the originals"
echo "ok: create, list and extract through arkvel.exe under wine"
echo "1 passed, 0 failed"
