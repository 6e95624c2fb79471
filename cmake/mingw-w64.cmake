# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers.
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
# Programs are linked statically, so they run without the MinGW runtime
# DLLs beside them. When wine is installed it runs the cross-built programs
# (test discovery and ctest).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ARKVEL_MINGW_TRIPLE x86_64-w64-mingw32)
# The posix thread model gives the full C++ thread library on GCC 12.
find_program(CMAKE_C_COMPILER NAMES ${ARKVEL_MINGW_TRIPLE}-gcc-posix ${ARKVEL_MINGW_TRIPLE}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${ARKVEL_MINGW_TRIPLE}-g++-posix ${ARKVEL_MINGW_TRIPLE}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${ARKVEL_MINGW_TRIPLE}-windres)

# ARKVEL_WINDOWS_PREFIXES lists the cross-built libraries' install folders
# (tools/windows-deps.sh prints them); packages, libraries and pkg-config
# files are looked up there and in MinGW-w64's own folder only.
set(CMAKE_FIND_ROOT_PATH /usr/${ARKVEL_MINGW_TRIPLE} ${ARKVEL_WINDOWS_PREFIXES})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ARKVEL_WINDOWS_PREFIXES)
set(pkg_config_dirs)
foreach(prefix IN LISTS ARKVEL_WINDOWS_PREFIXES)
  list(APPEND pkg_config_dirs ${prefix}/lib/pkgconfig)
endforeach()
string(REPLACE ";" ":" pkg_config_dirs "${pkg_config_dirs}")
set(ENV{PKG_CONFIG_LIBDIR} "${pkg_config_dirs}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(ARKVEL_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(ARKVEL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ARKVEL_WINE})
endif()
