# Audio.dll imports DirectSoundCreate8 from dsound.dll by its ordinal, 11, and nothing from it by
# name: the import table objdump prints lists an ordinal import with no name ("<none>").
#   cmake -DOBJDUMP=<objdump> -DMODULE=<Audio.dll> -P CheckDirectSoundImport.cmake
execute_process(COMMAND ${OBJDUMP} -p ${MODULE} OUTPUT_VARIABLE table RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "objdump could not read ${MODULE}")
endif()
string(REGEX MATCH "DLL Name: [Dd][Ss][Oo][Uu][Nn][Dd]\\.dll\n[^\n]*\n(([^\n]+\n)*)" section "${table}")
set(entries "${CMAKE_MATCH_1}")
if(NOT section)
  message(FATAL_ERROR "${MODULE} imports nothing from dsound.dll")
endif()
# The ordinal reads 11, or 0000000b where the 64-bit table is printed in hexadecimal.
if(NOT entries MATCHES "^[ \t]*[0-9a-f]+[ \t]+(11|0*b)[ \t]+<none>[ \t]*\n$")
  message(FATAL_ERROR "${MODULE} imports from dsound.dll other than ordinal 11 alone:\n${entries}")
endif()
message(STATUS "${MODULE}: dsound.dll ordinal 11 only")
