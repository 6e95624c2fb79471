#!/usr/bin/env bash
# Measures the chooser lists against ls -f (unsorted) and ls (sorted) on
# the same made-up folders, in one run, and prints the ratios:
#   files     100,000 empty files
#   folders   100,000 subfolders
#   archives  100,000 files of which 10,000 end in .qzm (pattern *.qzm)
# For each folder lists_bench opens a chooser dialog there (see
# lists_bench.cpp) RUNS times; the medians are shown. Run by hand:
#   bench/lists_bench.sh [BUILD_FOLDER] [RUNS]
# Targets: first paint and the longest stall under 100 ms, the complete
# list within 2x of ls, peak memory within 1.5x of the earlier figures.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
runs=${2:-5}
bench=${LISTS_BENCH:-$build/bin/lists_bench}
[ -x "$bench" ] || { echo "lists_bench: build $bench first (target lists_bench)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/lists-bench.XXXXXX")
cleanup() { rm -rf "$work"; }
trap cleanup EXIT
trap 'exit 130' INT TERM
count=100000
mkdir -p "$work/files" "$work/folders" "$work/archives"
(cd "$work/files" && seq -f "file %06g.dat" 1 "$count" | xargs -d '\n' touch)
(cd "$work/folders" && seq -f "folder %06g" 1 "$count" | xargs -d '\n' mkdir)
(cd "$work/archives" && seq 1 "$count" | awk '{ printf "file %06d.%s\n", $1, ($1 % 10 == 0) ? "qzm" : "txt" }' | xargs -d '\n' touch)

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# Milliseconds one command takes, median of $runs.
time_ms() {
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000)) | awk '{ printf "%.1f\n", $1 / 1000 }'
  done | median
}
field() { sed -n "s/.*$1=\([^ ]*\).*/\1/p"; }

printf "%-9s %7s %7s %8s %8s %8s %7s %7s %9s %9s\n" case "ls -f" ls paint stall complete "/ls -f" "/ls" peak_MiB delta_MiB
for case in files folders archives; do
  pattern='*'
  [ "$case" = archives ] && pattern='*.qzm'
  lsf=$(time_ms ls -f "$work/$case")
  ls=$(time_ms ls "$work/$case")
  : >"$work/out"
  for _ in $(seq "$runs"); do
    "$bench" "$work/$case" "$pattern" >>"$work/out" 2>>"$work/err"
  done
  paint=$(field first_paint_ms <"$work/out" | median)
  stall=$(field max_stall_ms <"$work/out" | median)
  complete=$(field complete_ms <"$work/out" | median)
  peak=$(field peak_kib <"$work/out" | median)
  base=$(field base_kib <"$work/out" | median)
  awk -v c="$case" -v lsf="$lsf" -v ls="$ls" -v p="$paint" -v s="$stall" -v d="$complete" -v pk="$peak" -v b="$base" \
    'BEGIN { printf "%-9s %7.1f %7.1f %8.1f %8.1f %8.1f %7.2f %7.2f %9.1f %9.1f\n",
             c, lsf, ls, p, s, d, d / lsf, d / ls, pk / 1024, (pk - b) / 1024 }'
done
echo "times in ms, medians of $runs; paint and complete counted from the click; stall = longest event-loop gap"
