# The PV settings page of the dual-sensor temperature transmitters (entry 'P').
set(pv_setting_checks ${CMAKE_SOURCE_DIR}/plugins/temperature/TemperatureCommands/PvSettingChecks.cpp)
if(NOT pv_setting_checks IN_LIST fuzz_sources)
  list(APPEND fuzz_sources ${pv_setting_checks})
endif()
