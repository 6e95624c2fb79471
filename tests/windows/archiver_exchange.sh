#!/usr/bin/env bash
# Archives travel between platforms: what the Linux archiver writes, the
# Windows one (under wine) reads back byte for byte, and the other way
# round; plain and with each of the six ciphers, whole and in volumes.
#   tests/windows/archiver_exchange.sh LINUX_ARCHIVER WINDOWS_ARCHIVER
# Expects ARKVEL_WINE and WINEPREFIX set (tools/windows-tests.sh does).
set -uo pipefail

linux=$(realpath "$1")
windows=$(realpath "$2")
wine=${ARKVEL_WINE:?set ARKVEL_WINE to wine\'s loader}

work=$(mktemp -d "${TMPDIR:-/tmp}/arkvel-exchange.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data/sub"
printf 'first file\n' >"$work/data/a.txt"
printf 'größe und maß\n' >"$work/data/sub/ü.txt"
head -c 300000 /dev/urandom >"$work/data/sub/random.bin"
printf 'keep me\n' >"$work/data/read-only.txt"
chmod 0444 "$work/data/read-only.txt"
# Times a second apart, long ago: a file that kept the time of its
# extraction shows.
second=981173106
while IFS= read -r -d '' file; do
  touch -d "@$second" "$file"
  second=$((second + 1))
done < <(find "$work/data" -type f -print0)
passphrase="correct horse"

passed=0
failed=0
check() {
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "ok: $what"
  else
    failed=$((failed + 1))
    echo "FAILED: $what" >&2
  fi
}

# The Windows archiver sees the work folder through wine's Z: drive.
win_path() { echo "Z:${1//\//\\}"; }

run_linux() { (cd "$work" && echo "$passphrase" | "$linux" "$@") >>"$work/log" 2>&1; }
run_windows() { (cd "$work" && echo "$passphrase" | env -u DISPLAY "$wine" "$windows" "$@") >>"$work/log" 2>&1; }

# Each file of $1 has a namesake in $2 with its modification time and,
# as far as Windows keeps permissions, its mode: whether its owner may
# write it.
same_times_and_modes() {
  local file copy
  while IFS= read -r -d '' file; do
    copy=$2/${file#"$1"/}
    [ "$(stat -c %Y "$file")" = "$(stat -c %Y "$copy")" ] ||
      { echo "time of $copy: $(stat -c %y "$copy")" >>"$work/log"; return 1; }
    [ $((8#$(stat -c %a "$file") & 8#200)) = $((8#$(stat -c %a "$copy") & 8#200)) ] ||
      { echo "mode of $copy: $(stat -c %a "$copy")" >>"$work/log"; return 1; }
  done < <(find "$1" -type f -print0)
}

round_trip() {
  local maker=$1 reader=$2 switches=$3
  local name="x-$maker${switches// /}"
  rm -rf "$work/out" "$work/$name.qzm"*
  local target source out
  if [ "$maker" = linux ]; then
    target="$work/$name" source="$work/data"
    # shellcheck disable=SC2086
    run_linux C $switches -R "$target" "$source" || return 1
  else
    target=$(win_path "$work/$name") source=$(win_path "$work/data")
    # shellcheck disable=SC2086
    run_windows C $switches -R "$target" "$source" || return 1
  fi
  mkdir -p "$work/out"
  if [ "$reader" = linux ]; then
    run_linux X -pn "$work/$name.qzm" "-t$work/out" || return 1
  else
    run_windows X -pn "$(win_path "$work/$name.qzm")" "-t$(win_path "$work/out")" || return 1
  fi
  diff -r "$work/data" "$work/out/data" >>"$work/log" 2>&1 &&
    same_times_and_modes "$work/data" "$work/out/data"
}

for switches in "-M1" "-CA -M2" "-CB" "-CC" "-CD" "-CS" "-CT -M3" "-CA -U100" "-U100"; do
  check "Linux writes $switches, Windows reads" round_trip linux windows "$switches"
  check "Windows writes $switches, Linux reads" round_trip windows linux "$switches"
done

# Names beyond Latin-1 that the Windows code page (1252 here) holds go
# both ways.
code_page_names() {
  local maker=$1 reader=$2
  rm -rf "$work/cp" "$work/cp.qzm" "$work/out"
  mkdir -p "$work/cp/Œuvre" "$work/out"
  printf 'texte\n' >"$work/cp/Œuvre/€ – ½.txt"
  if [ "$maker" = linux ]; then
    run_linux C -CA -R "$work/cp" "$work/cp" || return 1
    run_windows X -pn "$(win_path "$work/cp.qzm")" "-t$(win_path "$work/out")" || return 1
  else
    run_windows C -CA -R "$(win_path "$work/cp")" "$(win_path "$work/cp")" || return 1
    run_linux X -pn "$work/cp.qzm" "-t$work/out" || return 1
  fi
  diff -r "$work/cp" "$work/out/cp" >>"$work/log" 2>&1
}
check "Linux writes names in the Windows code page, Windows reads them" code_page_names linux windows
check "Windows writes names in its code page, Linux reads them" code_page_names windows linux
# Names beyond the code page (Cyrillic, CJK, an emoji outside the Basic
# Multilingual Plane) in a folder with a non-ASCII name go both ways too,
# listed and tested by their own names on Windows.
wide_names() {
  local maker=$1 reader=$2
  rm -rf "$work/wide" "$work/wide.qzm" "$work/out"
  mkdir -p "$work/wide/Папка 文件夹" "$work/out"
  printf 'привет\n' >"$work/wide/Папка 文件夹/Привет.txt"
  printf '日本語のテキスト\n' >"$work/wide/Папка 文件夹/日本語.txt"
  head -c 5000 /dev/urandom >"$work/wide/Папка 文件夹/😀 smile.txt"
  if [ "$maker" = linux ]; then
    run_linux C -CA -R "$work/wide" "$work/wide" || return 1
    local listed="$work/listed"
    (cd "$work" && echo "$passphrase" | env -u DISPLAY "$wine" "$windows" L "$(win_path "$work/wide.qzm")") \
      >"$listed" 2>>"$work/log" || return 1
    cat "$listed" >>"$work/log"
    local name
    for name in "wide/Папка 文件夹/" "wide/Папка 文件夹/Привет.txt" "wide/Папка 文件夹/日本語.txt" \
      "wide/Папка 文件夹/😀 smile.txt"; do
      grep -qF "  $name" "$listed" || return 1
    done
    run_windows T "$(win_path "$work/wide.qzm")" || return 1
    run_windows X -pn "$(win_path "$work/wide.qzm")" "-t$(win_path "$work/out")" || return 1
  else
    run_windows C -CA -R "$(win_path "$work/wide")" "$(win_path "$work/wide")" || return 1
    run_linux X -pn "$work/wide.qzm" "-t$work/out" || return 1
  fi
  diff -r "$work/wide" "$work/out/wide" >>"$work/log" 2>&1
}
check "Linux writes Cyrillic, CJK and emoji names, Windows lists, tests and extracts them" wide_names linux windows
check "Windows writes Cyrillic, CJK and emoji names, Linux extracts them" wide_names windows linux

# Names Windows cannot hold are refused, each by its own name, and the
# others in the same archive are extracted.
unholdable_names() {
  rm -rf "$work/odd" "$work/odd.qzm" "$work/out"
  mkdir -p "$work/odd" "$work/out"
  local name
  for name in "Ж?.txt" "日:本.txt" "NUL.txt" "com1" "точка." "tab	x"; do
    printf 'x\n' >"$work/odd/$name"
  done
  printf 'жёлтый\n' >"$work/odd/Жёлтый.txt"
  run_linux C "$work/odd" "$work/odd" || return 1
  local said="$work/refused"
  (cd "$work" && env -u DISPLAY "$wine" "$windows" X -pn "$(win_path "$work/odd.qzm")" "-t$(win_path "$work/out")") \
    >"$said" 2>&1 && return 1
  cat "$said" >>"$work/log"
  local line
  for line in "Ж?.txt: its name contains '?', which Windows file names cannot hold" \
    "日:本.txt: its name contains ':'" "NUL.txt: its name is that of a device on Windows" \
    "com1: its name is that of a device on Windows" \
    "точка.: its name ends with a dot or a blank, which Windows file names cannot" \
    'tab\x09x: its name contains a control character, which Windows file names cannot hold'; do
    grep -qF "Refused odd/$line." "$said" || return 1
  done
  [ "$(ls -A "$work/out/odd")" = "Жёлтый.txt" ] && cmp -s "$work/odd/Жёлтый.txt" "$work/out/odd/Жёлтый.txt"
}
check "Windows refuses by name the names it cannot hold, and extracts the others" unholdable_names

echo "$passed passed, $failed failed"
if [ "$failed" -ne 0 ]; then
  tail -n 40 "$work/log" >&2
  exit 1
fi
