# 32-bit Windows, the system's own target (see mingw.cmake).
set(MARLIN_MINGW_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/x86-double-precision.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
