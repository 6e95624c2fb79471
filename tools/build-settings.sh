# Sourced by the build scripts after setting root. Settings already in the
# environment win.
#
# New build folders use Ninja, which starts and checks a build sooner than
# make does; a folder made before keeps the generator it has.
if command -v ninja >/dev/null; then
  export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
fi
# Compiles through ccache when it is installed (tools/packages.txt has
# it). Its cache lies outside the work tree and serves every clone of the
# project alike, since paths inside the clone are taken relative to it.
if command -v ccache >/dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER:-ccache}
  export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
  export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
fi
