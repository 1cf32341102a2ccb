# Windows, cross-built with MinGW-w64: the system's code uses the platform's own headers and
# libraries (OS/ names them, see OS/CMakeLists.txt), modules are DLLs with their own names, and
# the MinGW runtime DLLs sit beside the programs in bin/.
set(MARLIN_MODULE_SUFFIX ".dll")
# Resource scripts (icons, manifests, version information) go through MinGW's windres.
enable_language(RC)
# Libraries are named as Windows names them: Containers.dll, not libContainers.dll.
set(CMAKE_SHARED_LIBRARY_PREFIX "")

foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libgcc_s_dw2-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
    OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
  # The compiler echoes a name it does not have (the other architecture's libgcc).
  if(IS_ABSOLUTE "${runtime_path}" AND EXISTS "${runtime_path}")
    file(COPY "${runtime_path}" DESTINATION ${CMAKE_BINARY_DIR}/bin)
  endif()
endforeach()

# Tests run under Wine (CMAKE_CROSSCOMPILING_EMULATOR, set by the preset); scripts/test-windows
# starts the display, the sound server and one Wine server for the run.
