#!/bin/sh
# Creates and extracts a few hundred MB of mixed data with the bundled
# archiver and with tar + zstd at the matching zstd level, and prints the
# time ratios and peak memory. Run by hand:
#
#   bench/standin_bench.sh [build-folder] [size-in-MB] [cases]
#
# The build folder defaults to build/ in the repository, wherever this is
# run from; cases is a comma-separated choice of m1, m2, m3, aes, 3des,
# twofish (all by default). Needs GNU time (/usr/bin/time), tar and zstd.
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build}
MB=${2:-300}
CASES=${3:-m1,m2,m3,aes,3des,twofish}
EXE=$(cd "$BUILD/bin" && pwd)/qzm0969.exe
[ -x "$EXE" ] || { echo "No archiver at $EXE; build the target standin first." >&2; exit 2; }
command -v zstd >/dev/null || { echo "zstd is missing." >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "GNU time (/usr/bin/time) is missing." >&2; exit 2; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/standin-bench.XXXXXX")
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
echo "Data: $TOTAL MB in $(find "$DATA" -type f | wc -l) files"
echo "Passphrase for sealed archives is read from standard input."
echo

# measure NAME COMMAND...: prints "seconds peak-KiB" of the command.
measure() {
  /usr/bin/time -f "%e %M" -o "$WORK/time" "$@" > "$WORK/out" 2>&1 || {
    echo "FAILED: $*" >&2; cat "$WORK/out" >&2; exit 1; }
  cat "$WORK/time"
}

printf '%-22s %9s %9s %7s %10s %10s %9s %9s\n' case ours_s ref_s ratio ours_MiB ref_MiB ours_MB ref_MB

run_case() {
  label=$1 switches=$2 zlevel=$3
  rm -rf "$WORK/a" "$WORK/b" "$WORK/ref"*
  mkdir -p "$WORK/a" "$WORK/b"
  set -- $(measure sh -c "echo benchpass | '$EXE' C $switches -M$4 -R '$WORK/arc' '$DATA'")
  c_s=$1 c_kb=$2
  set -- $(measure sh -c "tar -C '$WORK' -cf - data | zstd -q -$zlevel -o '$WORK/ref.tar.zst'")
  r_s=$1 r_kb=$2
  size=$(($(stat -c %s "$WORK/arc.qzm") / 1048576))
  rsize=$(($(stat -c %s "$WORK/ref.tar.zst") / 1048576))
  printf '%-22s %9s %9s %7s %10s %10s %9s %9s\n' "create $label" "$c_s" "$r_s" \
    "$(awk "BEGIN{printf \"%.2f\", $c_s/($r_s>0?$r_s:0.01)}")" $((c_kb / 1024)) $((r_kb / 1024)) "$size" "$rsize"

  set -- $(measure sh -c "echo benchpass | '$EXE' X -pn '$WORK/arc.qzm' '-t$WORK/a'")
  x_s=$1 x_kb=$2
  set -- $(measure sh -c "zstd -q -dc '$WORK/ref.tar.zst' | tar -C '$WORK/b' -xf -")
  y_s=$1 y_kb=$2
  printf '%-22s %9s %9s %7s %10s %10s\n' "extract $label" "$x_s" "$y_s" \
    "$(awk "BEGIN{printf \"%.2f\", $x_s/($y_s>0?$y_s:0.01)}")" $((x_kb / 1024)) $((y_kb / 1024))
  diff -r "$DATA" "$WORK/a/data" > /dev/null || { echo "MISMATCH after extracting $label" >&2; exit 1; }
  rm -f "$WORK/arc.qzm"
}

wanted() { case ",$CASES," in *",$1,"*) return 0 ;; *) return 1 ;; esac; }

if wanted m1; then run_case "plain -M1" "" 1 1; fi
if wanted m2; then run_case "plain -M2" "" 3 2; fi
if wanted m3; then run_case "plain -M3" "" 12 3; fi
if wanted aes; then run_case "AES-256 -M2" "-CA" 3 2; fi
if wanted 3des; then run_case "Triple-DES -M2" "-CD" 3 2; fi
if wanted twofish; then run_case "Twofish -M2" "-CT" 3 2; fi
