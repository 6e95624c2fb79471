#!/usr/bin/env bash
# Makes dist/arkvel-<version>-windows-x64.zip: the program, its archiver, a
# short README.txt and the licences of what is linked in. Both programs are
# linked statically, so nothing else is needed on the Windows machine. Then
# dist/arkvel-<version>-setup.exe (tools/windows-installer.nsi), which
# installs the same but the README and registers the program with Explorer.
# Prints the zip's path, then the setup's.
#   tools/windows-package.sh
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build-windows"
for tool in zip makensis; do
  command -v "$tool" >/dev/null || {
    echo "windows-package: missing $tool; install tools/packages.txt (tools/deps.sh)" >&2
    exit 1
  }
done

bash "$root/tools/windows-build.sh" arkvel archiver >&2
version=$(sed -n 's/^project(ArkvelArchiver VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
name="arkvel-$version-windows-x64"

stage=$(mktemp -d "${TMPDIR:-/tmp}/arkvel-package.XXXXXX")
trap 'rm -rf "$stage"' EXIT
folder="$stage/$name"
mkdir -p "$folder/licenses"
for exe in arkvel.exe qzm0969.exe; do
  bash "$root/tools/windows-hardening-check.sh" "$build/bin/$exe" >&2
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

# The installer takes the zip's files but its README, which tells how to
# unpack and associate by hand. Its list of them, for installing and for
# removing exactly these again.
nsis_path() { printf '%s' "$1" | sed -e 's/\$/$$/g' -e 's|/|\\|g'; }
inside() { [ "$1" = . ] && echo '$INSTDIR' || echo "\$INSTDIR\\$(nsis_path "$1")"; }
files=$(cd "$folder" && find . -type f ! -path ./README.txt | sed 's|^\./||' | LC_ALL=C sort)
folders=$(cd "$folder" && find . -mindepth 1 -type d | sed 's|^\./||' | LC_ALL=C sort -r)
{
  echo '!macro ArkvelFiles'
  previous=
  while IFS= read -r file; do
    dir=$(dirname "$file")
    [ "$dir" = "$previous" ] || echo "  SetOutPath \"$(inside "$dir")\""
    previous=$dir
    echo "  File \"$(printf '%s' "$folder/$file" | sed 's/\$/$$/g')\""
  done <<<"$files"
  echo '!macroend'
  echo '!macro ArkvelRemoveFiles'
  while IFS= read -r file; do echo "  Delete \"$(inside "$file")\""; done <<<"$files"
  while IFS= read -r dir; do echo "  RMDir \"$(inside "$dir")\""; done <<<"$folders"
  echo '!macroend'
} >"$stage/files.nsh"
setup="$root/dist/arkvel-$version-setup.exe"
rm -f "$setup"
icon="$build/resources/arkvel.ico"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$folder" -DFILES="$stage/files.nsh" \
  -DOUTFILE="$setup" -DICON="$icon" "$root/tools/windows-installer.nsi" >&2
echo "$setup"
