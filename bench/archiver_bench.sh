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
# fixed cost of a seal (key derivation and start). The case "frames"
# (also in the default) tests and extracts archives other tools may write:
# one of 64-byte frames, and a small hostile one whose frames each declare
# 16 MiB; the reference is zstd and tar. After the table come the checks:
# each create's ratio against the baseline's, and each extract and test
# on more threads against one thread, in time and, for the odd frames, in
# peak memory (within twice one thread's). BENCH_BASELINE
# may name another archiver (an older build) that runs in the same rounds,
# shown as base_s. Needs GNU time (/usr/bin/time), tar and zstd.
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build}
MB=${2:-300}
CASES=${3:-m1,m2,m3,aes,3des,twofish,frames}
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
  echo "$label|$threads|$o|$r|$b|$om" >> "$WORK/summary"
}

# The checks, from the medians above: each create's ratio to the
# reference against the baseline's (when there is one), and each other
# row on more threads against the same row on one: its time, and for the
# archives of odd frames its peak memory (to stay within twice one
# thread's).
checks() {
  [ -s "$WORK/summary" ] || return 0
  echo
  echo "Checks:"
  awk -F'|' -v base="$BASE" '
    function q(x) { return x > 0 ? x : 0.01 }
    { k = $1; t = $2; s[k, t] = $3; r[k, t] = $4; b[k, t] = $5; m[k, t] = $6
      if (!(k in seen)) { seen[k] = 1; order[++n] = k }
      if (!(t in tseen)) { tseen[t] = 1; tl[++nt] = t } }
    END {
      for (i = 1; i <= n; i++) {
        k = order[i]
        for (j = 1; j <= nt; j++) {
          t = tl[j]
          if (!((k, t) in s)) continue
          if (k ~ /^create/ && base != "" && b[k, t] != "-") {
            o = q(s[k, t]) / q(r[k, t]); w = q(b[k, t]) / q(r[k, t])
            printf "%-22s %3s ratio to reference %.2f, baseline %.2f: %s\n", k, t, o, w, o <= w ? "no worse" : "WORSE"
          }
          if (k !~ /^create/ && t != 1 && ((k, 1) in s)) {
            line = sprintf("%-22s %3s time %.2fx one thread\047s: %s", k, t, q(s[k, t]) / q(s[k, 1]),
                           q(s[k, t]) <= q(s[k, 1]) ? "not slower" : "SLOWER")
            if (k ~ /frames|claims/)
              line = line sprintf("; peak memory %.2fx: %s", m[k, t] / m[k, 1], m[k, t] <= 2 * m[k, 1] ? "within 2x" : "OVER 2x")
            print line
          }
        }
      }
    }' "$WORK/summary"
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

# Archives of zstd frames cut where the archiver would never cut them:
# 64 tar bytes a frame (8000 files of 4 KiB), and frames of 16 MiB of zeros each
# (one file of 256 MiB in 16 frames of a few hundred bytes).
make_framed() {
  python3 - "$WORK/tiny.tar.zst" "$WORK/hostile.tar.zst" <<'PY'
import ctypes, io, sys, tarfile
z = ctypes.CDLL("libzstd.so.1")
z.ZSTD_createCCtx.restype = ctypes.c_void_p
z.ZSTD_CCtx_setParameter.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
z.ZSTD_compressBound.restype = ctypes.c_size_t
z.ZSTD_compressBound.argtypes = [ctypes.c_size_t]
z.ZSTD_compress2.restype = ctypes.c_size_t
z.ZSTD_compress2.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_size_t, ctypes.c_char_p, ctypes.c_size_t]
ctx = z.ZSTD_createCCtx()
z.ZSTD_CCtx_setParameter(ctx, 201, 1)  # ZSTD_c_checksumFlag
def frame(out, data):
    buf = ctypes.create_string_buffer(z.ZSTD_compressBound(len(data)))
    n = z.ZSTD_compress2(ctx, buf, len(buf), data, len(data))
    out.write(buf.raw[:n])
tar = io.BytesIO()
with tarfile.open(fileobj=tar, mode="w", format=tarfile.PAX_FORMAT) as t:
    for i in range(8000):
        info = tarfile.TarInfo("tiny/f%d" % i)
        info.size = 4096
        t.addfile(info, io.BytesIO(bytes([i % 251]) * 4096))
data = tar.getvalue()
with open(sys.argv[1], "wb") as out:
    for at in range(0, len(data), 64):
        frame(out, data[at:at + 64])
info = tarfile.TarInfo("zeros.bin")
info.size = 256 << 20
stream = info.tobuf(tarfile.PAX_FORMAT) + bytes(info.size) + bytes(1024)
with open(sys.argv[2], "wb") as out:
    for at in range(0, len(stream), 16 << 20):
        frame(out, stream[at:at + (16 << 20)])
PY
}

# frame_row LABEL THREADS VERB ARCHIVE: the archiver (and the baseline) on
# the archive, with zstd and tar as the reference.
frame_row() {
  label=$1 threads=$2 verb=$3 arc=$4
  rm -f "$WORK"/ours.* "$WORK"/ref.* "$WORK"/base.*
  round=0
  while [ "$round" -lt "$ROUNDS" ]; do
    round=$((round + 1))
    for who in ours base; do
      exe=$EXE
      if [ "$who" = base ]; then [ -n "$BASE" ] || continue; exe=$BASE; fi
      rm -rf "$WORK/f"
      mkdir -p "$WORK/f"
      if [ "$verb" = X ]; then
        measure env QZM_THREADS="$threads" "$exe" X -pn "$arc" "-t$WORK/f" >> "$WORK/$who.x"
      else
        measure env QZM_THREADS="$threads" "$exe" T "$arc" >> "$WORK/$who.x"
      fi
    done
    rm -rf "$WORK/f"
    mkdir -p "$WORK/f"
    if [ "$verb" = X ]; then
      measure sh -c "zstd -q -dc '$arc' | tar -C '$WORK/f' -xf -" >> "$WORK/ref.x"
    else
      measure zstd -q -t "$arc" >> "$WORK/ref.x"
    fi
  done
  row "$label" "$threads" x
}

run_frames() {
  make_framed
  for threads in $(echo "$THREADS" | tr ',' ' '); do
    frame_row "test 64 B frames" "$threads" T "$WORK/tiny.tar.zst"
    frame_row "extract 64 B frames" "$threads" X "$WORK/tiny.tar.zst"
    frame_row "test 16 MiB claims" "$threads" T "$WORK/hostile.tar.zst"
    frame_row "extract 16 MiB claims" "$threads" X "$WORK/hostile.tar.zst"
  done
}

wanted() { case ",$CASES," in *",$1,"*) return 0 ;; *) return 1 ;; esac; }

if wanted m1; then run_case "plain -M1" "" 1 1; fi
if wanted m2; then run_case "plain -M2" "" 3 2; fi
if wanted m3; then run_case "plain -M3" "" 12 3; fi
if wanted aes; then run_case "AES-256 -M2" "-CA" 3 2; fi
if wanted 3des; then run_case "Triple-DES -M2" "-CD" 3 2; fi
if wanted twofish; then run_case "Twofish -M2" "-CT" 3 2; fi
if wanted frames; then run_frames; fi
checks
echo
echo "Load after: $(uptime)"
