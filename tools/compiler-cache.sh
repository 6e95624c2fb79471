# Sourced by the build scripts after setting root: compiles through ccache
# when it is installed (tools/packages.txt has it). Its cache lies outside
# the work tree and serves every clone of the project alike, since paths
# inside the clone are taken relative to it. Settings already in the
# environment win.
if command -v ccache >/dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER:-ccache}
  export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
  export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
fi
