# The sensor page of the dual-sensor temperature transmitters (and its ZV718 build): its logic
# sources with the family's requests in the logic test, its modules (and the pages the host loads
# beside them) for the page test against the simulated loop.
set(sensor_page_dir ${CMAKE_SOURCE_DIR}/plugins/temperature/RX4491Sensor)
set(sensor_page_commands_dir ${CMAKE_SOURCE_DIR}/plugins/temperature/TemperatureCommands)
if(TARGET plugins_sensor_page_logic_test)
  target_sources(plugins_sensor_page_logic_test PRIVATE ${sensor_page_dir}/SensorFamily.cpp
                 ${sensor_page_dir}/SensorReadout.cpp ${sensor_page_dir}/SensorView.cpp ${sensor_page_dir}/SensorInput.cpp
                 ${sensor_page_commands_dir}/SensorRequests.cpp)
  target_include_directories(plugins_sensor_page_logic_test PRIVATE ${sensor_page_dir} ${sensor_page_commands_dir})
endif()
if(TARGET plugins_sensor_page_test)
  target_compile_definitions(plugins_sensor_page_test PRIVATE TALVIK_PLUGIN_MODULE_DIR="${TALVIK_PROGRAM_DIR}")
  target_include_directories(plugins_sensor_page_test PRIVATE ${sensor_page_dir} ${sensor_page_commands_dir})
  add_dependencies(plugins_sensor_page_test RX4491Sensor Common)
endif()
if(TARGET plugins_special_pages_layout_test)
  add_dependencies(plugins_special_pages_layout_test RX4491Sensor VrZV718Sensor)
endif()
if(TARGET plugins_sensor_page_zv718_test)
  target_compile_definitions(plugins_sensor_page_zv718_test PRIVATE TALVIK_PLUGIN_MODULE_DIR="${TALVIK_PROGRAM_DIR}")
  target_include_directories(plugins_sensor_page_zv718_test PRIVATE ${sensor_page_dir} ${sensor_page_commands_dir})
  add_dependencies(plugins_sensor_page_zv718_test VrZV718Sensor Common)
endif()
