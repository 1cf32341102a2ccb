# Cross-compiles for Windows with MinGW-w64 (Debian's posix-thread compilers, which have
# std::thread) for the architecture that the including toolchain file names in
# MARLIN_MINGW_ARCH. Libraries Debian does not ship for MinGW come from
# build-deps/windows-<arch>, made by scripts/setup.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${MARLIN_MINGW_ARCH})
set(CMAKE_C_COMPILER ${MARLIN_MINGW_ARCH}-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER ${MARLIN_MINGW_ARCH}-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER ${MARLIN_MINGW_ARCH}-w64-mingw32-windres)
set(CMAKE_C_FLAGS_INIT "${MARLIN_X86_FLOAT_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${MARLIN_X86_FLOAT_FLAGS}")
get_filename_component(MARLIN_WINDOWS_DEPS
  "${CMAKE_CURRENT_LIST_DIR}/../../build-deps/windows-${MARLIN_MINGW_ARCH}" ABSOLUTE)
set(CMAKE_FIND_ROOT_PATH /usr/${MARLIN_MINGW_ARCH}-w64-mingw32 ${MARLIN_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
