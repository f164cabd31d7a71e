# The sensor page of the earliest temperature transmitters: its decisions in the logic test, its
# module for the page test against the simulated loop.
set(tt_sensor_commands_dir ${CMAKE_SOURCE_DIR}/plugins/temperature/TemperatureCommands)
if(TARGET plugins_earliest_sensor_checks_test)
  target_sources(plugins_earliest_sensor_checks_test PRIVATE ${tt_sensor_commands_dir}/EarliestSensorChecks.cpp
                 ${tt_sensor_commands_dir}/EarliestTransmitterRequests.cpp)
  target_include_directories(plugins_earliest_sensor_checks_test PRIVATE ${tt_sensor_commands_dir})
endif()
if(TARGET plugins_tt_sensor_page_test)
  target_compile_definitions(plugins_tt_sensor_page_test PRIVATE TALVIK_PLUGIN_MODULE_DIR="${TALVIK_PROGRAM_DIR}")
  target_include_directories(plugins_tt_sensor_page_test PRIVATE
                             ${CMAKE_SOURCE_DIR}/plugins/temperature/VrTTSensor ${tt_sensor_commands_dir})
  add_dependencies(plugins_tt_sensor_page_test VrTTSensor Common VrNodeTable VrLoopSweep)
endif()
if(TARGET plugins_special_pages_layout_test)
  add_dependencies(plugins_special_pages_layout_test VrTTSensor)
endif()
