# The PV settings page of the dual-sensor temperature transmitters: its module for the page test
# against the simulated loop (its checks are in the earliest page's logic test).
if(TARGET plugins_rx4491_temperature_page_test)
  target_compile_definitions(plugins_rx4491_temperature_page_test PRIVATE TALVIK_PLUGIN_MODULE_DIR="${TALVIK_PROGRAM_DIR}")
  target_include_directories(plugins_rx4491_temperature_page_test PRIVATE
                             ${CMAKE_SOURCE_DIR}/plugins/temperature/RX4491Temperature
                             ${CMAKE_SOURCE_DIR}/plugins/temperature/TemperatureCommands)
  add_dependencies(plugins_rx4491_temperature_page_test RX4491Temperature Common VrNodeTable VrLoopSweep)
endif()
if(TARGET plugins_special_pages_layout_test)
  add_dependencies(plugins_special_pages_layout_test RX4491Temperature)
endif()
