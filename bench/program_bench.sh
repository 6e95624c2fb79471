#!/usr/bin/env bash
# Starts the real program on a virtual X display, in a current folder that
# holds many files, and measures what a user waits for and what it costs:
# the time until the main window shows, the time from "Next >" in the
# target step until the source step shows that folder, and the program's
# peak memory. Run by hand:
#   bench/program_bench.sh [BUILD_FOLDER] [FILE_COUNT]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath "${1:-$root/build}")
count=${2:-100000}
program="$build/bin/arkvel"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "program_bench: $tool is needed" >&2; exit 1; }
done
[ -x "$program" ] || { echo "program_bench: build $program first" >&2; exit 1; }

work=$(mktemp -d)
display=:$((90 + RANDOM % 400))
while [ -e "/tmp/.X11-unix/X${display#:}" ]; do display=:$((90 + RANDOM % 400)); done
# Both are set once started; cleanup may run before either is.
app=
xvfb=
cleanup() {
  for pid in $app $xvfb; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mkdir -p "$work/big"
(cd "$work/big" && seq -f "file %06g.dat" 1 "$count" | xargs -d "\n" touch)

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
# Polls every 10 ms (xdotool's own --sync waits in half seconds).
xdotool_wait() {
  for _ in $(seq 3000); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && return 0
    sleep 0.01
  done
  echo "program_bench: no window \"$1\"" >&2
  return 1
}
now_ms() { date +%s%3N; }
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

start=$(now_ms)
(cd "$work/big" && exec "$program") >/dev/null 2>&1 &
app=$!
xdotool_wait '^Arkvel Archiver$'
shown=$(now_ms)

# The access keys: Alt+C opens Create Archive, Alt+F goes to the file
# name, Alt+N is "Next >".
xdotool search --onlyvisible --name "^Arkvel Archiver$" windowfocus --sync
xdotool key --clearmodifiers alt+c
xdotool_wait '^Create Archive$'
xdotool search --onlyvisible --name "^Create Archive$" windowfocus --sync
xdotool key --clearmodifiers alt+f
xdotool type --delay 20 bench
before=$(now_ms)
xdotool key --clearmodifiers alt+n
xdotool_wait '^Select source$'
source=$(now_ms)

peak=$(awk '/VmHWM/ {print $2}' "/proc/$app/status")
# The reference: listing the same folder with ls, which also sorts it.
ls_start=$(now_ms)
ls "$work/big" >/dev/null
ls_ms=$(($(now_ms) - ls_start))
echo "files in the current folder: $count"
echo "main window shown after:      $((shown - start)) ms"
echo "source step shown after:      $((source - before)) ms (Next > to the listed folder)"
echo "peak memory (VmHWM):          $((peak / 1024)) MiB"
echo "ls of the same folder:        $ls_ms ms (source step / ls: $(awk -v a=$((source - before)) -v b="$ls_ms" 'BEGIN { printf "%.2f", b ? a / b : 0 }'))"
