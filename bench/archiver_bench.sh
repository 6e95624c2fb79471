#!/bin/sh
# Creates and extracts a few hundred MB of mixed data with the bundled
# archiver and with tar + zstd -T0 (all cores) at the matching zstd level,
# in interleaved rounds, and prints the medians: seconds, the ratio ours /
# reference, peak memory and the archive sizes. Run by hand:
#
#   bench/archiver_bench.sh [build-folder] [size-in-MB] [cases] [threads] [rounds]
#
# The build folder defaults to build/ in the repository, wherever this is
# run from; cases is a comma-separated choice of m1, m2, m3, aes, 3des,
# twofish (all by default); threads a comma-separated list of QZM_THREADS
# values for the archiver ("1,<cores>" by default), one row each; rounds
# the number of interleaved runs whose median is shown (3). Sealed cases
# add a row "keys": extracting a sealed archive of one tiny file, the
# fixed cost of a seal (key derivation and start). BENCH_BASELINE
# may name another archiver (an older build) that runs in the same rounds,
# shown as base_s. Needs GNU time (/usr/bin/time), tar and zstd.
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build}
MB=${2:-300}
CASES=${3:-m1,m2,m3,aes,3des,twofish}
CORES=$(nproc 2>/dev/null || echo 1)
THREADS=${4:-1,$CORES}
ROUNDS=${5:-3}
BASE=${BENCH_BASELINE:-}
EXE=$(cd "$BUILD/bin" && pwd)/qzm0969.exe
[ -x "$EXE" ] || { echo "No archiver at $EXE; build the target archiver first." >&2; exit 2; }
[ -z "$BASE" ] || [ -x "$BASE" ] || { echo "No baseline archiver at $BASE." >&2; exit 2; }
command -v zstd >/dev/null || { echo "zstd is missing." >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "GNU time (/usr/bin/time) is missing." >&2; exit 2; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/archiver-bench.XXXXXX")
cleanup() { rm -rf "$WORK"; }
trap cleanup EXIT
trap 'exit 130' INT TERM
DATA="$WORK/data"
mkdir -p "$DATA/small"

# A third incompressible, a third source text, a sixth log lines, and the
# rest as a few thousand small files.
PART=$((MB / 3))
head -c "${PART}M" /dev/urandom > "$DATA/random.bin"
find /usr/include -name '*.h' -type f 2>/dev/null | head -n 4000 | xargs cat > "$WORK/headers.txt"
while [ "$(stat -c %s "$DATA/source.txt" 2>/dev/null || echo 0)" -lt $((PART * 1048576)) ]; do
  cat "$WORK/headers.txt" >> "$DATA/source.txt"
done
truncate -s "${PART}M" "$DATA/source.txt"
yes "2026-12-12 23:59:59 INFO worker 17 handled request /api/items?page=3 in 12 ms" |
  head -c "$((MB / 6))M" > "$DATA/server.log"
i=0
find /usr/include -type f 2>/dev/null | head -n 4000 | while read -r f; do
  i=$((i + 1))
  mkdir -p "$DATA/small/d$((i % 40))"
  cp "$f" "$DATA/small/d$((i % 40))/f$i.h"
done
TOTAL=$(du -sm "$DATA" | cut -f1)
echo "Data: $TOTAL MB in $(find "$DATA" -type f | wc -l) files; $CORES cores; $ROUNDS interleaved rounds, medians"
echo "Load before: $(uptime)"
echo "Passphrase for sealed archives is read from standard input."
echo

# measure COMMAND...: appends "seconds peak-KiB" of the command to $WORK/times.
# Whatever earlier runs wrote is flushed first, so no command pays for
# the writing back of another's files.
measure() {
  sync
  /usr/bin/time -f "%e %M" -o "$WORK/time" "$@" > "$WORK/out" 2>&1 || {
    echo "FAILED: $*" >&2; cat "$WORK/out" >&2; exit 1; }
  cat "$WORK/time"
}

# median FILE COLUMN: the median of a column of numbers.
median() { awk -v c="$2" '{print $c}' "$1" | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
ratio() { awk "BEGIN{printf \"%.2f\", $1/($2>0?$2:0.01)}"; }

printf '%-22s %3s %8s %8s %6s %8s %8s %8s %8s %7s %7s\n' case thr ours_s ref_s ratio base_s ours_MiB ref_MiB \
  base_MiB ours_MB ref_MB

# create-and-extract ARCHIVER THREADS SWITCHES LEVEL OUT-NAME: one round of
# the archiver, times appended to $WORK/<OUT-NAME>.c and .x
ours() {
  exe=$1 threads=$2 switches=$3 level=$4 name=$5
  rm -rf "$WORK/a" "$WORK/arc.qzm"
  mkdir -p "$WORK/a"
  measure env QZM_THREADS="$threads" sh -c "echo benchpass | '$exe' C $switches -M$level -R '$WORK/arc' '$DATA'" \
    >> "$WORK/$name.c"
  stat -c %s "$WORK/arc.qzm" > "$WORK/$name.size"
  measure env QZM_THREADS="$threads" sh -c "echo benchpass | '$exe' X -pn '$WORK/arc.qzm' '-t$WORK/a'" \
    >> "$WORK/$name.x"
  diff -r "$DATA" "$WORK/a/data" > /dev/null || { echo "MISMATCH after extracting with $exe" >&2; exit 1; }
  # A sealed archive of one tiny file: its extraction is the key
  # derivation and the start of the program, the fixed cost of a seal.
  if [ -n "$switches" ]; then
    rm -rf "$WORK/k" "$WORK/tiny.qzm"
    mkdir -p "$WORK/k"
    echo tiny > "$WORK/tiny.txt"
    # shellcheck disable=SC2086 # the switches are words of their own
    echo benchpass | "$exe" C $switches "$WORK/tiny" "$WORK/tiny.txt" > /dev/null 2>&1
    measure env QZM_THREADS="$threads" sh -c "echo benchpass | '$exe' X '$WORK/tiny.qzm' '-t$WORK/k'" >> "$WORK/$name.k"
  fi
}

reference() {
  zlevel=$1
  rm -rf "$WORK/b" "$WORK/ref.tar.zst"
  mkdir -p "$WORK/b"
  measure sh -c "tar -C '$WORK' -cf - data | zstd -q -$zlevel -T0 -o '$WORK/ref.tar.zst'" >> "$WORK/ref.c"
  stat -c %s "$WORK/ref.tar.zst" > "$WORK/ref.size"
  measure sh -c "zstd -q -dc '$WORK/ref.tar.zst' | tar -C '$WORK/b' -xf -" >> "$WORK/ref.x"
}

row() {
  label=$1 threads=$2 kind=$3
  o=$(median "$WORK/ours.$kind" 1) r=$(median "$WORK/ref.$kind" 1)
  om=$(median "$WORK/ours.$kind" 2) rm=$(median "$WORK/ref.$kind" 2)
  b=- bm=-
  if [ -n "$BASE" ]; then b=$(median "$WORK/base.$kind" 1) bm=$(($(median "$WORK/base.$kind" 2) / 1024)); fi
  sizes=""
  [ "$kind" = c ] && sizes="$(($(cat "$WORK/ours.size") / 1048576)) $(($(cat "$WORK/ref.size") / 1048576))"
  # shellcheck disable=SC2086
  printf '%-22s %3s %8s %8s %6s %8s %8s %8s %8s %7s %7s\n' "$label" "$threads" "$o" "$r" "$(ratio "$o" "$r")" "$b" \
    $((om / 1024)) $((rm / 1024)) "$bm" $sizes
}

run_case() {
  what=$1 switches=$2 zlevel=$3 level=$4
  for threads in $(echo "$THREADS" | tr ',' ' '); do
    rm -f "$WORK"/ours.* "$WORK"/ref.* "$WORK"/base.*
    round=0
    while [ "$round" -lt "$ROUNDS" ]; do
      round=$((round + 1))
      ours "$EXE" "$threads" "$switches" "$level" ours
      reference "$zlevel"
      if [ -n "$BASE" ]; then ours "$BASE" "$threads" "$switches" "$level" base; fi
    done
    row "create $what" "$threads" c
    row "extract $what" "$threads" x
    if [ -n "$switches" ]; then
      printf '%-22s %3s %8s\n' "keys (one tiny file)" "$threads" "$(median "$WORK/ours.k" 1)"
    fi
  done
}

wanted() { case ",$CASES," in *",$1,"*) return 0 ;; *) return 1 ;; esac; }

if wanted m1; then run_case "plain -M1" "" 1 1; fi
if wanted m2; then run_case "plain -M2" "" 3 2; fi
if wanted m3; then run_case "plain -M3" "" 12 3; fi
if wanted aes; then run_case "AES-256 -M2" "-CA" 3 2; fi
if wanted 3des; then run_case "Triple-DES -M2" "-CD" 3 2; fi
if wanted twofish; then run_case "Twofish -M2" "-CT" 3 2; fi
echo
echo "Load after: $(uptime)"
