#!/usr/bin/env bash
# The Windows program as a user gets it and uses it. The zip is unpacked
# into a folder whose name holds a blank and an "ä", and arkvel.exe is
# started under wine in a work folder on a virtual X display, then driven
# with the keyboard alone (xdotool):
#   - Create Archive: AES and Improved in the options, the name "photos",
#     the folder "data" with its subfolders as the source; the passphrase
#     is typed twice into the console window cmd.exe opens for run.bat;
#   - List Archive: the new archive, its passphrase typed;
#   - Extract Archive: the new archive into "out", keeping its folders;
# the extracted files must equal the originals, and Alt+F4 must end the
# program and take its run.bat with it.
#   tests/windows/round_trip.sh ZIP LINUX_ARCHIVER
# The Linux archiver then checks the archive with the passphrase given on
# its standard input, which shows that the console passed on what was
# typed.
# Expects ARKVEL_WINE and WINEPREFIX set (tools/windows-tests.sh does); uses
# DISPLAY when set, which needs a window manager, or starts a display.
set -euo pipefail

zip=$(realpath "$1")
linux_archiver=$(realpath "$2")
wine=${ARKVEL_WINE:?set ARKVEL_WINE to wine\'s loader}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/arkvel-roundtrip.XXXXXX")
pids=()
virtual_display_pids=()
cleanup() {
  for pid in "${pids[@]}" "${virtual_display_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

source "$here/desktop_steps.sh"

# The archiver run from this test's unpacked zip, seen in the process list
# by its Windows command line.
archiver_runs() { pgrep -f "$(basename "$work").*qzm0969\.exe" >/dev/null; }
archiver_ended() { ! archiver_runs; }

# Typed with xdotool, which has to remap a key for each letter the
# keyboard map lacks, and wine may not see a remap in time: plain letters
# here; the archiver's console test types letters beyond the code page.
passphrase="Sesam, oeffne dich 42"
# One console job: waits for the console window cmd.exe opens, types the
# passphrase as often as asked, waits for the archiver to end, and presses
# a key at PAUSE so that the window closes.
console_job() {
  local title=$1 times=$2
  step="waiting for the console \"$title\""
  wait_for "the console window" 60 shown "$title"
  wait_for "the archiver to start" 60 archiver_runs
  activate "$title"
  for _ in $(seq "$times"); do
    type_text "$passphrase"
    key Return
  done
  wait_for "the archiver to end" 120 archiver_ended
  activate "$title"
  key space
  wait_for "the console window to close" 30 gone "$title"
}

app="$work/Arkvel Tools ä"
home="$work/home"
mkdir -p "$app" "$home/data/sub" "$home/out"
(cd "$app" && unzip -q "$zip")
exe=$(find "$app" -name arkvel.exe | head -n1)
[ -n "$exe" ] || fail "the zip holds no arkvel.exe"
[ -f "$(dirname "$exe")/qzm0969.exe" ] || fail "the zip holds no qzm0969.exe beside arkvel.exe"
[ -f "$(dirname "$exe")/README.txt" ] || fail "the zip holds no README.txt"
[ -d "$(dirname "$exe")/licenses/qt" ] || fail "the zip holds no licence texts for Qt"
printf 'first file\n' >"$home/data/a.txt"
printf 'größe und maß\n' >"$home/data/sub/ü name.txt"
head -c 300000 /dev/urandom >"$home/data/sub/random.bin"

if [ -z "${DISPLAY:-}" ]; then
  source "$here/virtual_display.sh"
  start_virtual_display
fi

(cd "$home" && exec "$wine" "$exe") >"$work/program.log" 2>&1 &
program=$!
pids+=("$program")
main='Arkvel Archiver'
step="starting arkvel.exe"
wait_for "the main window" 90 shown "^$main\$"
ok "arkvel.exe from the unpacked zip shows its window"

step="creating the archive"
activate "^$main\$"
wait_active "$main"
key alt+c
wait_active "Create Archive"
key alt+o
wait_active "Options for Archive"
key alt+a alt+p
wait_active "Arkvel"
key Return
wait_active "Options for Archive"
key alt+m alt+y
wait_active "Arkvel"
key Return
wait_active "Options for Archive"
key alt+k
wait_active "Create Archive"
key alt+f
type_text "photos"
key alt+n
wait_active "Select source"
# The source folder; two Tabs lead past the drive list to the folders.
key alt+f Tab Tab
type_text "data"
key Return alt+s alt+c
console_job "Create photos\\.qzm\$" 2
[ -s "$home/photos.qzm" ] || fail "no photos.qzm was made"
ok "Create made photos.qzm with the passphrase typed into the console"
printf '%s\n' "$passphrase" | "$linux_archiver" T "$home/photos.qzm" >"$work/check.log" 2>&1 ||
  fail "the Linux archiver does not open photos.qzm with the passphrase typed: $(cat "$work/check.log")"
ok "the Linux archiver opens photos.qzm with the same passphrase"

step="listing the archive"
activate "^$main\$"
wait_active "$main"
key alt+l
wait_active "Open Archive"
key Tab Tab
type_text "photos"
key alt+l
console_job "List photos\\.qzm\$" 1
ok "List ran in its console and ended at a key press"

step="extracting the archive"
activate "^$main\$"
wait_active "$main"
key alt+e
wait_active "Open Archive"
key Tab Tab
type_text "photos"
key alt+n
wait_active "Extract to?"
key alt+x Tab
type_text "out"
key Return alt+f alt+e
console_job "Extract photos\\.qzm\$" 1
diff -r "$home/data" "$home/out/data" >&2 || fail "the extracted files differ from the originals"
ok "Extract with full paths gave back every file as it was"

step="closing the program"
activate "^$main\$"
wait_active "$main"
key alt+F4
ended() { ! kill -0 "$program" 2>/dev/null; }
wait_for "the program to end after Alt+F4" 30 ended
[ ! -e "$home/run.bat" ] || fail "a run.bat was left behind"
ok "Alt+F4 ended the program and its run.bat went with it"
echo "$passed passed, 0 failed"
