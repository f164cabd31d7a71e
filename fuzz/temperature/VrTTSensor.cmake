# The sensor page of the earliest temperature transmitters (entry 'E').
foreach(source EarliestSensorChecks.cpp EarliestTransmitterRequests.cpp)
  set(path ${CMAKE_SOURCE_DIR}/plugins/temperature/TemperatureCommands/${source})
  if(NOT path IN_LIST fuzz_sources)
    list(APPEND fuzz_sources ${path})
  endif()
endforeach()
