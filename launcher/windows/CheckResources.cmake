# Reads Marlin.exe's resources back (windres decompiles them) and checks that what Windows
# looks for is there: the icon, the manifest with its display-scaling and supported-OS entries
# and the common controls, and the version information.
#   cmake -DRC=<windres> -DPROGRAM=<Marlin.exe> -P CheckResources.cmake
set(script "${PROGRAM}.resources.rc")
execute_process(COMMAND ${RC} --input ${PROGRAM} --output-format=rc --output ${script} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "windres could not read the resources of ${PROGRAM}")
endif()
file(READ ${script} resources)
file(REMOVE ${script})
foreach(wanted "RT_GROUP_ICON" "RT_MANIFEST" "true/pm" "PerMonitorV2" "Microsoft.Windows.Common-Controls"
               "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a" "VALUE \"ProductName\", \"Halcyon demo\""
               "VALUE \"ProductVersion\", \"1.0\"")
  string(FIND "${resources}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PROGRAM} has no ${wanted} in its resources")
  endif()
endforeach()
message(STATUS "${PROGRAM}: icon, manifest and version information present")
