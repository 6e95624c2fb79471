#!/usr/bin/env bash
# Cross-builds the libraries of the Windows program from Debian's own source
# packages with MinGW-w64, as static libraries, into a cache outside the work
# tree:
#   ${ARKVEL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/arkvel}/windows/<name>-<version>-<key>
# The key is a hash of the recipe below, so a changed recipe builds anew and
# an unchanged one is never built twice. Each library is built in a
# temporary folder and renamed into place only when complete.
#   tools/windows-deps.sh            build what is missing, print the prefixes
#   tools/windows-deps.sh --print    print the prefixes only (fails if missing)
# A first build takes about an hour on a 2-core machine, nearly all of it Qt.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cache=${ARKVEL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/arkvel}/windows
toolchain="$root/cmake/mingw-w64.cmake"
jobs=$(nproc)
mode=${1:-build}

say() { echo "windows-deps: $*" >&2; }
fail() {
  say "$*"
  exit 1
}

# Debian's source packages are reached through a deb-src entry made from the
# machine's own apt sources: the same addresses and suites, for sources.
ensure_deb_src() {
  if apt-cache showsrc qtbase-opensource-src qt6-base 2>/dev/null | grep -q '^Package: qt6-base'; then
    return
  fi
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  local made=0
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -e 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $sudo tee /etc/apt/sources.list.d/arkvel-deb-src.sources >/dev/null
    made=1
  fi
  if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
    sed -n -e 's/^deb /deb-src /p' /etc/apt/sources.list |
      $sudo tee /etc/apt/sources.list.d/arkvel-deb-src.list >/dev/null
    made=1
  fi
  [ "$made" -eq 1 ] || fail "no apt sources found to derive a deb-src entry from"
  $sudo apt-get update -qq || fail "apt-get update failed after adding the deb-src entry"
}

# Downloads and unpacks the newest version of a source package whose files
# can be had, into $2. Prints the unpacked folder.
fetch_source() {
  local package=$1 into=$2 version
  mkdir -p "$into"
  for version in $(apt-cache showsrc "$package" | awk '/^Version:/ {print $2}' | sort -Vru); do
    [ -n "${want_version:-}" ] && [[ "$version" != "$want_version"* ]] && continue
    if (cd "$into" && apt-get source --download-only "$package=$version" >"$into/download.log" 2>&1); then
      local dsc
      dsc=$(ls "$into"/"${package}"_*.dsc | head -n1)
      dpkg-source --no-check -x "$dsc" "$into/src" >"$into/unpack.log" 2>&1 ||
        fail "$package $version: unpacking the sources failed (see $into/unpack.log)"
      echo "$into/src"
      return
    fi
    rm -f "$into"/"${package}"_*
  done
  fail "$package: no version of the source package could be downloaded (see $into/download.log)"
}

# Runs a Ninja build, printing "building <what>, step N of M" now and then.
ninja_with_progress() {
  local what=$1 dir=$2 log=$3
  NINJA_STATUS='@@ %f %t @@ ' ninja -C "$dir" -j"$jobs" 2>&1 | tee -a "$log" |
    awk -v what="$what" '/^@@ [0-9]+ [0-9]+ @@/ {
      if ($2 - last >= 50 || $2 == $3) { printf "building %s, step %d of %d\n", what, $2, $3; fflush(); last = $2 }
    }' >&2
  return "${PIPESTATUS[0]}"
}

# Builds one library unless its prefix is complete. $1 name, $2 source
# package, $3 version prefix wanted ("" for the newest), $4 the recipe
# function, called in the unpacked sources with the install prefix and the
# staging folder.
build_dep() {
  local name=$1 package=$2 want_version=$3 recipe=$4
  local key prefix
  key=$( (declare -f "$recipe" ninja_with_progress; echo "$want_version"
    x86_64-w64-mingw32-g++-posix --version | head -n1) | sha256sum | cut -c1-12)
  prefix="$cache/$name-$key"
  if [ -f "$prefix/.complete" ]; then
    echo "$name=$prefix"
    return
  fi
  [ "$mode" = build ] || fail "$name is not built yet; run tools/windows-deps.sh"
  mkdir -p "$cache"
  local work
  work=$(mktemp -d "$cache/.building-$name-XXXXXX")
  # A failed or interrupted build leaves nothing half-written behind.
  trap 'rm -rf "$work"' EXIT
  say "$name: fetching the Debian source package $package"
  local src
  src=$(want_version=$want_version fetch_source "$package" "$work/fetch")
  say "$name: building (log in $work/build.log)"
  local started=$SECONDS
  # The recipe runs with errexit of its own: any failing step fails it.
  set +e
  (
    set -e
    cd "$src"
    "$recipe" "$prefix" "$work/stage" "$work/build.log"
  )
  local status=$?
  set -e
  if [ "$status" -ne 0 ]; then
    tail -n 30 "$work/build.log" >&2 || true
    trap - EXIT
    fail "$name: the build failed; the log stays in $work/build.log"
  fi
  [ -d "$work/stage$prefix" ] || fail "$name: the build installed nothing"
  # The licence texts go along, for whoever ships what links them in.
  mkdir -p "$work/stage$prefix/share/licenses"
  find "$src" -maxdepth 2 \( -iname 'LICENSE*' -o -iname 'COPYING*' \) -type f \
    -exec cp {} "$work/stage$prefix/share/licenses/" \;
  if [ -d "$src/LICENSES" ]; then cp "$src"/LICENSES/* "$work/stage$prefix/share/licenses/"; fi
  cp "$src/debian/copyright" "$work/stage$prefix/share/licenses/debian-copyright"
  touch "$work/stage$prefix/.complete"
  rm -rf "$prefix"
  mv "$work/stage$prefix" "$prefix"
  rm -rf "$work"
  trap - EXIT
  say "$name: built in $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"
  echo "$name=$prefix"
}

recipe_zstd() {
  local prefix=$1 stage=$2 log=$3
  cmake -G Ninja -S build/cmake -B _build -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DZSTD_BUILD_PROGRAMS=OFF -DZSTD_BUILD_SHARED=OFF -DZSTD_BUILD_STATIC=ON \
    -DZSTD_BUILD_TESTS=OFF -DZSTD_MULTITHREAD_SUPPORT=ON >>"$log" 2>&1
  ninja_with_progress "zstd for Windows" _build "$log"
  DESTDIR="$stage" cmake --install _build >>"$log" 2>&1
}

recipe_libarchive() {
  local prefix=$1 stage=$2 log=$3
  # Only tar and zstd are used; everything else stays out of the library.
  cmake -G Ninja -S . -B _build -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DZSTD_INCLUDE_DIR="$ZSTD_PREFIX/include" -DZSTD_LIBRARY="$ZSTD_PREFIX/lib/libzstd.a" \
    -DENABLE_ZSTD=ON -DENABLE_ZLIB=OFF -DENABLE_BZip2=OFF -DENABLE_LZMA=OFF -DENABLE_LZ4=OFF \
    -DENABLE_LZO=OFF -DENABLE_LIBB2=OFF -DENABLE_OPENSSL=OFF -DENABLE_MBEDTLS=OFF \
    -DENABLE_NETTLE=OFF -DENABLE_CNG=OFF -DENABLE_LIBXML2=OFF -DENABLE_EXPAT=OFF \
    -DENABLE_PCREPOSIX=OFF -DENABLE_ICONV=OFF -DENABLE_ACL=OFF -DENABLE_XATTR=OFF \
    -DENABLE_TAR=OFF -DENABLE_CPIO=OFF -DENABLE_CAT=OFF -DENABLE_TEST=OFF \
    -DENABLE_INSTALL=ON >>"$log" 2>&1
  grep -q 'HAVE_ZSTD_H 1\|HAVE_LIBZSTD 1' _build/config.h ||
    { echo "libarchive: zstd was not found" >>"$log"; return 1; }
  ninja_with_progress "libarchive for Windows" _build "$log"
  DESTDIR="$stage" cmake --install _build >>"$log" 2>&1
  # Only the static library is wanted; the import library would win at link time.
  rm -f "$stage$prefix"/lib/libarchive.dll.a "$stage$prefix"/bin/*.dll
}

recipe_botan() {
  local prefix=$1 stage=$2 log=$3
  # The archiver's algorithms only: six block ciphers in CTR mode, HMAC and
  # HKDF over SHA-256, Argon2 and the system's random numbers.
  python3 configure.py --os=mingw --cpu=x86_64 --cc=gcc \
    --cc-bin=x86_64-w64-mingw32-g++-posix --ar-command=x86_64-w64-mingw32-ar \
    --prefix="$prefix" --disable-shared-library --build-targets=static \
    --without-documentation --minimized-build \
    --enable-modules=aes,blowfish,cast128,des,serpent,twofish,ctr,hmac,sha2_32,hkdf,argon2,base64,pbkdf,system_rng,auto_rng,hmac_drbg \
    --with-build-dir=_build >>"$log" 2>&1
  echo "building Botan for Windows (a few minutes)" >&2
  make -f _build/Makefile -j"$jobs" >>"$log" 2>&1
  make -f _build/Makefile install >>"$log" 2>&1
  # Botan's ninja install has no DESTDIR: it installed into the prefix.
  mkdir -p "$stage$(dirname "$prefix")"
  mv "$prefix" "$stage$prefix"
}

recipe_qt() {
  local prefix=$1 stage=$2 log=$3
  # The host's moc, rcc and uic (the same 6.4.2) do the code generation.
  # Direct2D does not compile with MinGW-w64 here; 6.4.2 then leaves out the
  # DirectWrite font database the windows plugin still asks for unless
  # directwrite3 is off as well. GDI draws the fonts.
  # Qt compiles Core and Gui at -O3 and the rest at -O2; -O1 takes a third
  # less time to build and makes no difference a user of these dialogs sees.
  sed -i -E 's/set\(QT_CFLAGS_OPTIMIZE(_FULL)? "-O[23]"\)/set(QT_CFLAGS_OPTIMIZE\1 "-O1")/' \
    cmake/QtCompilerOptimization.cmake
  [ "$(grep -c -E 'set\(QT_CFLAGS_OPTIMIZE(_FULL)? "-O1"\)' cmake/QtCompilerOptimization.cmake)" -ge 2 ] ||
    { echo "qt: the optimisation flags were not found" >>"$log"; return 1; }
  # Widgets and formats the program never shows stay out of the build; Fusion
  # stays in for the dark palette.
  local unused=(mdiarea dockwidget calendarwidget datetimeedit lcdnumber dial fontdialog
    colordialog wizard splashscreen keysequenceedit fontcombobox syntaxhighlighter
    systemtrayicon undocommand undostack undogroup undoview pdf textodfwriter movie
    textmarkdownwriter toolbox)
  local off=() feature
  for feature in "${unused[@]}"; do off+=("-DFEATURE_$feature=OFF"); done
  cmake -G Ninja -S . -B _build -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "${off[@]}" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF -DFEATURE_opengl=OFF \
    -DFEATURE_dynamicgl=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF -DFEATURE_tabletevent=OFF \
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_zstd=OFF -DFEATURE_icu=OFF \
    -DFEATURE_sql_sqlite=OFF -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_png=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF \
    -DFEATURE_accessibility=ON -DFEATURE_testlib=ON >>"$log" 2>&1
  ninja_with_progress "Qt 6.4.2 for Windows" _build "$log"
  DESTDIR="$stage" cmake --install _build >>"$log" 2>&1
}

for tool in x86_64-w64-mingw32-g++-posix ninja cmake python3 dpkg-source; do
  command -v "$tool" >/dev/null || fail "missing $tool; install tools/packages.txt (tools/deps.sh)"
done
[ "$mode" = build ] && ensure_deb_src

line=$(build_dep zstd libzstd "" recipe_zstd)
echo "$line"
export ZSTD_PREFIX=${line#zstd=}
build_dep libarchive libarchive "" recipe_libarchive
build_dep botan botan "" recipe_botan
build_dep qt qt6-base 6.4.2 recipe_qt
