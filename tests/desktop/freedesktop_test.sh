#!/usr/bin/env bash
# The desktop files as a desktop reads them: the archive type recognised by
# name and by content, the desktop entry and the metainfo valid.
set -euo pipefail
resources=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

mkdir -p "$work/data/mime/packages" "$work/files"
cp /usr/share/mime/packages/freedesktop.org.xml "$work/data/mime/packages/"
cp "$resources/arkvel-qzm.xml" "$work/data/mime/packages/arkvel.xml"
update-mime-database "$work/data/mime" 2>/dev/null

echo hi | zstd -q >"$work/files/plain.qzm"
echo hi | zstd -q >"$work/files/plain.zst"
# A sealed archive's header: magic, version, cipher, level, key derivation.
printf 'ARKVLENC\001\001\002\001' >"$work/files/sealed.qzm"
head -c 84 /dev/zero >>"$work/files/sealed.qzm"
cp "$work/files/sealed.qzm" "$work/files/sealed"

expect_type() {
  local file=$1 want=$2 got
  got=$(XDG_DATA_DIRS="$work/data" XDG_DATA_HOME="$work/none" gio info -a standard::content-type "$work/files/$file" |
    sed -n 's/^ *standard::content-type: //p')
  if [ "$got" = "$want" ]; then
    echo "ok: $file is $got"
  else
    echo "FAIL: $file is $got, expected $want"
    fail=1
  fi
}
# A plain archive is a zstd stream: its name must decide, not the magic.
expect_type plain.qzm application/x-qzm
expect_type sealed.qzm application/x-qzm
# Without the name, the sealed header alone tells.
expect_type sealed application/x-qzm
# Other zstd files stay what they are.
expect_type plain.zst application/zstd

desktop-file-validate "$resources/arkvel.desktop" || fail=1
grep -qx 'Exec=arkvel %F' "$resources/arkvel.desktop" || { echo "FAIL: Exec takes no files"; fail=1; }
grep -qx 'MimeType=application/x-qzm;' "$resources/arkvel.desktop" || { echo "FAIL: no MimeType"; fail=1; }
appstreamcli validate --pedantic --no-net "$resources"/*.metainfo.xml || fail=1
for page in "$resources"/man/*.1; do
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$out" ] || { echo "FAIL: $page: $out"; fail=1; }
done
exit $fail
