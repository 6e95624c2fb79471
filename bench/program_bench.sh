#!/usr/bin/env bash
# Starts the real program on a virtual X display, in a current folder that
# holds many files, and measures what a user waits for and what it costs:
# the time until the main window shows, against a bare Qt window of the
# same size (build/bin/bare_window, target bare_window) started the same
# way in the same rounds, and against that window with a menu bar and a
# line of text ("text": the fonts any window with text loads first); the time from "Next >" in the target step until
# the source step shows that folder; and the program's peak memory.
# Run by hand:
#   bench/program_bench.sh [BUILD_FOLDER] [FILE_COUNT] [ROUNDS]
# BENCH_BEFORE=path/to/an/earlier/arkvel times that build in the same
# rounds too, for a before and after.
#
# A window counts as shown when the X server maps it: the bench listens on
# the root window for its MapNotify, so nothing is polled. The CPU time is
# the process's own (user and system, every thread it had, those that ended
# too) at that moment, which the system counts in clock ticks: so it is
# averaged over the rounds. Rounds alternate the order of the programs; the
# times until shown are medians.
set -euo pipefail
export LC_ALL=C
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath "${1:-$root/build}")
count=${2:-100000}
rounds=${3:-9}
program="$build/bin/arkvel"
bare="$build/bin/bare_window"
earlier=${BENCH_BEFORE:-}
for tool in Xvfb xdotool xev xprop xwininfo stdbuf; do
  command -v "$tool" >/dev/null || { echo "program_bench: $tool is needed" >&2; exit 1; }
done
for binary in "$program" "$bare" ${earlier:+"$earlier"}; do
  [ -x "$binary" ] || { echo "program_bench: build $binary first" >&2; exit 1; }
done

work=$(mktemp -d)
display=:$((90 + RANDOM % 400))
while [ -e "/tmp/.X11-unix/X${display#:}" ]; do display=:$((90 + RANDOM % 400)); done
# Each is set once started; cleanup may run before any is.
app=
xvfb=
xev_pid=
cleanup() {
  for pid in $app $xev_pid $xvfb; do kill "$pid" 2>/dev/null || true; done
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

# The server's word on every window mapped on the screen, a line each.
coproc XEV { exec stdbuf -oL xev -root -event substructure; }
xev_pid=$XEV_PID
micros() { echo "${1/./}"; }
clock_ticks=$(getconf CLK_TCK)

# Starts a program in the big folder and waits for its window to be mapped;
# sets shown_us (from the start), cpu_us (all its threads, by then) and
# window. The program is left running as $app.
start_timed() { # title program [arguments...]
  local title=$1 line t0 t1= ticks=0 stat fields
  shift
  window=
  t0=$EPOCHREALTIME
  (cd "$work/big" && exec "$@") >/dev/null 2>&1 &
  app=$!
  while IFS= read -r -t 30 -u "${XEV[0]}" line; do
    if [[ $line == MapNotify* ]]; then
      t1=$EPOCHREALTIME
      # utime and stime, in clock ticks, of every thread the process had.
      read -r stat <"/proc/$app/stat" || stat=
      stat=${stat##*) }
      read -r -a fields <<<"$stat"
      ticks=$((fields[11] + fields[12]))
      IFS= read -r -t 5 -u "${XEV[0]}" line
      [[ $line =~ window\ (0x[0-9a-f]+) ]] && window=${BASH_REMATCH[1]}
      break
    fi
  done
  if [ -z "$t1" ] || [ -z "$window" ]; then
    echo "program_bench: $1 showed no window" >&2
    return 1
  fi
  xprop -id "$window" WM_NAME | grep -qF "\"$title\"" ||
    { echo "program_bench: $1 mapped a window that is not \"$title\"" >&2; return 1; }
  shown_us=$(($(micros "$t1") - $(micros "$t0")))
  cpu_us=$((ticks * 1000000 / clock_ticks))
}
stop_app() {
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  app=
}

# The first start warms the caches and tells the main window's size, which
# the bare window takes.
start_timed "Arkvel Archiver" "$program"
size=$(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
stop_app
read -r width height <<<"$size"
start_timed "Bare Qt window" "$bare" "$width" "$height"
stop_app

names=(bare text program)
if [ -n "$earlier" ]; then
  names+=(before)
  start_timed "Arkvel Archiver" "$earlier"
  stop_app
fi
start_named() {
  case $1 in
    bare) start_timed "Bare Qt window" "$bare" "$width" "$height" ;;
    text) start_timed "Bare Qt window" "$bare" "$width" "$height" text ;;
    program) start_timed "Arkvel Archiver" "$program" ;;
    before) start_timed "Arkvel Archiver" "$earlier" ;;
  esac
}
: >"$work/times"
for round in $(seq "$rounds"); do
  order=("${names[@]}")
  if ((round % 2 == 0)); then
    mapfile -t order < <(printf '%s\n' "${names[@]}" | tac)
  fi
  for name in "${order[@]}"; do
    start_named "$name"
    stop_app
    echo "$name $shown_us $cpu_us" >>"$work/times"
  done
done
median_of() { # name column
  awk -v n="$1" -v c="$2" '$1 == n { print $c }' "$work/times" | sort -n |
    awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
mean_of() { # name column
  awk -v n="$1" -v c="$2" '$1 == n { s += $c; k++ } END { print int(s / k) }' "$work/times"
}
echo "main window (${width}x${height}), $rounds interleaved rounds (shown: median, CPU: mean):"
printf "  %-8s %9s %8s %9s %8s\n" "" shown_ms ratio cpu_ms ratio
bare_shown=$(median_of bare 2)
bare_cpu=$(mean_of bare 3)
for name in "${names[@]}"; do
  awk -v n="$name" -v s="$(median_of "$name" 2)" -v c="$(mean_of "$name" 3)" -v bs="$bare_shown" -v bc="$bare_cpu" \
    'BEGIN { printf "  %-8s %9.1f %8.2f %9.1f %8.2f\n", n, s / 1000, s / bs, c / 1000, c / bc }'
done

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
echo "main window shown after:      $((shown - start)) ms (polled, with the keys below)"
echo "source step shown after:      $((source - before)) ms (Next > to the listed folder)"
echo "peak memory (VmHWM):          $((peak / 1024)) MiB"
echo "ls of the same folder:        $ls_ms ms (source step / ls: $(awk -v a=$((source - before)) -v b="$ls_ms" 'BEGIN { printf "%.2f", b ? a / b : 0 }'))"
