# The PV settings page of the earliest temperature transmitters (entry 'Q').
list(APPEND fuzz_sources ${CMAKE_SOURCE_DIR}/plugins/temperature/TemperatureCommands/PvSettingChecks.cpp)
