# Run by the Windows build's DemoData target (cmake -P): builds the demo data with the Linux
# build's tools and copies it into the Windows build's bin/Data, which then matches it file
# for file. SOURCE_DIR: the checkout; LINUX_BUILD_DIR: the Linux build; DESTINATION: bin/Data.
if(NOT CMAKE_HOST_UNIX)
  message(FATAL_ERROR "The demo data is made by Linux tools: build target DemoData of a Linux build "
    "and copy its bin/Data to ${DESTINATION}")
endif()
if(NOT EXISTS "${LINUX_BUILD_DIR}/CMakeCache.txt")
  if(NOT LINUX_BUILD_DIR STREQUAL "${SOURCE_DIR}/build")
    message(FATAL_ERROR "${LINUX_BUILD_DIR} is not a configured build (MARLIN_LINUX_BUILD_DIR)")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --preset default WORKING_DIRECTORY ${SOURCE_DIR}
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Could not configure the Linux build in ${LINUX_BUILD_DIR}")
  endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${LINUX_BUILD_DIR} --target DemoData RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Could not build the demo data in ${LINUX_BUILD_DIR}")
endif()
file(REMOVE_RECURSE ${DESTINATION})
file(COPY ${LINUX_BUILD_DIR}/bin/Data/ DESTINATION ${DESTINATION})
