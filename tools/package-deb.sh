#!/usr/bin/env bash
# Builds dist/arkvel_<version>_amd64.deb: the program, its console layer and
# the archiver in /usr/lib/arkvel/, /usr/bin/arkvel and /usr/bin/qzm0969.exe,
# the desktop entry, icon, MIME definition, metainfo, manual pages and the
# file managers' menu entries. The programs are built with Debian's hardening
# flags (dpkg-buildflags). Depends is computed from the binaries with
# dpkg-shlibdeps; a terminal is recommended. Run on Debian with the packages
# of tools/packages.txt. The package fails when a menu entry the build made
# is missing from it, or when lintian reports an error or a warning.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${ARKVEL_DEB_BUILD:-$root/build-deb}
version=$(sed -n 's/^project(ArkvelArchiver VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
arch=$(dpkg --print-architecture)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
tree=$stage/arkvel_${version}_$arch

# Debian's build flags, every hardening feature on (bind-now among them).
# CMake reads no CPPFLAGS, so they go with the compiler's flags.
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
# ARKVEL_DEB_BUILD may name another build folder; it is configured with
# these flags. Only what the package holds is built, and the prefix is given
# at install time.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DARKVEL_BUILD_TESTS=OFF "${launcher[@]}" \
  -DCMAKE_C_FLAGS="$(flags CPPFLAGS) $(flags CFLAGS)" -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
cmake --build "$build" -j"${JOBS:-2}" --target arkvel arkvel-console archiver arkvel_menus
DESTDIR=$tree cmake --install "$build" --prefix /usr --strip >/dev/null

# Debian's places and forms for documentation.
doc=$tree/usr/share/doc/arkvel
install -d "$doc"
install -m 0644 "$root/tools/deb/copyright" "$doc/copyright"
# Each override says why lintian is mistaken there.
install -D -m 0644 "$root/tools/deb/lintian-overrides" "$tree/usr/share/lintian/overrides/arkvel"
changelog=$stage/changelog
{
  echo "arkvel ($version) unstable; urgency=medium"
  echo
  echo "  * Release $version."
  echo
  echo " -- ${DEBFULLNAME:-Arkvel contributors} <${DEBEMAIL:-arkvel@example.org}>  $(date -R -d @"${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}")"
} >"$changelog"
gzip -9n <"$changelog" >"$doc/changelog.gz"
gzip -9nf "$tree"/usr/share/man/man1/*.1
find "$tree" -type d -exec chmod 0755 {} +
find "$tree" -type f -exec chmod 0644 {} +
chmod 0755 "$tree/usr/lib/arkvel/arkvel" "$tree/usr/lib/arkvel/arkvel-console" "$tree/usr/lib/arkvel/qzm0969.exe" \
  "$tree/usr/lib/thunar-archive-plugin/arkvel.tap"

# Depends from the libraries the binaries link against.
mkdir -p "$stage/src/debian"
printf 'Source: arkvel\n\nPackage: arkvel\nArchitecture: any\n' >"$stage/src/debian/control"
depends=$(cd "$stage/src" && dpkg-shlibdeps -O -e"$tree/usr/lib/arkvel/arkvel" -e"$tree/usr/lib/arkvel/arkvel-console" \
  -e"$tree/usr/lib/arkvel/qzm0969.exe" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "package-deb: dpkg-shlibdeps found no dependencies" >&2; exit 1; }
# The pictures are SVG, drawn by Qt's SVG image plugin: a plugin is loaded,
# not linked, so dpkg-shlibdeps may not see it. Each package is named once.
depends=$(printf '%s\n' "${depends//, /$'\n'}" libqt6svg6 | awk '{ if (!seen[$1]++) print }' | paste -sd, - |
  sed 's/,/, /g')

size=$(du -sk --exclude=DEBIAN "$tree" | cut -f1)
install -d "$tree/DEBIAN"
cat >"$tree/DEBIAN/control" <<CONTROL
Package: arkvel
Version: $version
Architecture: $arch
Maintainer: ${DEBFULLNAME:-Arkvel contributors} <${DEBEMAIL:-arkvel@example.org}>
Installed-Size: $size
Depends: $depends
Recommends: xterm | x-terminal-emulator
Suggests: python3-nautilus, thunar-archive-plugin
Section: utils
Priority: optional
Description: desktop front end for the QZM console archiver
 Arkvel Archiver creates, extracts and lists QZM archives by clicking
 through a few dialogs. It composes the archiver's command line and runs it
 in a terminal window, where the archiver's output appears.
 .
 The package carries its own archiver, qzm0969.exe (tar with zstd
 compression, six ciphers, volumes), and opens .qzm files from the file
 manager.
CONTROL
(cd "$tree" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$tree/DEBIAN/md5sums"
chmod 0644 "$tree/DEBIAN/control" "$tree/DEBIAN/md5sums"

mkdir -p "$root/dist"
deb=$root/dist/arkvel_${version}_$arch.deb
dpkg-deb --root-owner-group -Zxz --build "$tree" "$deb" >/dev/null
echo "$deb"

# Every menu entry the build made is in the package, where its file manager
# looks for it.
contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
missing=0
menus=$build/resources/menus/files
while IFS= read -r file; do
  relative=${file#"$menus"/}
  case $relative in
    thunar-archive-plugin/*) want=./usr/lib/$relative ;;
    *) want=./usr/share/$relative ;;
  esac
  grep -qxF "$want" <<<"$contents" || { echo "package-deb: $want is missing from the package" >&2; missing=1; }
done < <(find "$menus" -type f)
[ "$missing" = 0 ]

lintian --fail-on error,warning --info "$deb"
