# 32-bit Linux on the same machine (gcc -m32 with Debian's multilib compilers and the i386
# development packages): pointers, `long` and `size_t` are 32 bits, as on 32-bit Windows, so the
# sanitizers can check the system's 32-bit arithmetic and layouts natively. The programs run
# here as they are, so this is not a cross build.
include(${CMAKE_CURRENT_LIST_DIR}/x86-double-precision.cmake)
set(CMAKE_C_FLAGS_INIT "-m32 ${MARLIN_X86_FLOAT_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "-m32 ${MARLIN_X86_FLOAT_FLAGS}")
set(CMAKE_EXE_LINKER_FLAGS_INIT -m32)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -m32)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -m32)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
# pkg-config reads the i386 packages' files only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig)
