#!/usr/bin/env bash
# Makes dist/arkvel-<version>-windows-x64.zip: the program, its archiver, a
# short README.txt and the licences of what is linked in. Both programs are
# linked statically, so nothing else is needed on the Windows machine.
#   tools/windows-package.sh
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build-windows"
command -v zip >/dev/null || {
  echo "windows-package: missing zip; install tools/packages.txt (tools/deps.sh)" >&2
  exit 1
}

bash "$root/tools/windows-build.sh" arkvel archiver >&2
version=$(sed -n 's/^project(ArkvelArchiver VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
name="arkvel-$version-windows-x64"

stage=$(mktemp -d "${TMPDIR:-/tmp}/arkvel-package.XXXXXX")
trap 'rm -rf "$stage"' EXIT
folder="$stage/$name"
mkdir -p "$folder/licenses"
for exe in arkvel.exe qzm0969.exe; do
  x86_64-w64-mingw32-strip -o "$folder/$exe" "$build/bin/$exe"
done

# Licence texts, one folder per library; the cache kept them from the
# sources it built.
deps=$(bash "$root/tools/windows-deps.sh" --print)
while IFS='=' read -r lib prefix; do
  [ -d "$prefix/share/licenses" ] || { echo "windows-package: no licence texts for $lib in $prefix" >&2; exit 1; }
  cp -r "$prefix/share/licenses" "$folder/licenses/$lib"
done <<<"$deps"
mkdir -p "$folder/licenses/mingw-w64-runtime"
for doc in /usr/share/doc/mingw-w64-common/copyright /usr/share/doc/gcc-mingw-w64-base/copyright; do
  [ -f "$doc" ] && cp "$doc" "$folder/licenses/mingw-w64-runtime/$(basename "$(dirname "$doc")").txt"
done
cp "$root/LICENSE" "$folder/licenses/arkvel.txt" 2>/dev/null || true

sed -e "s/@VERSION@/$version/g" "$root/tools/windows-readme.txt" | sed -e 's/$/\r/' >"$folder/README.txt"

mkdir -p "$root/dist"
rm -f "$root/dist/$name.zip"
(cd "$stage" && zip -qr -X "$root/dist/$name.zip" "$name")
echo "$root/dist/$name.zip"
