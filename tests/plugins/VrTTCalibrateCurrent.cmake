# The loop-current trim page: its rules and the family's builders compiled into the logic test, its
# module loaded from the program folder by the page test.
set(calibrate_current_dir ${CMAKE_SOURCE_DIR}/plugins/temperature/VrTTCalibrateCurrent)
set(temperature_commands_dir ${CMAKE_SOURCE_DIR}/plugins/temperature/TemperatureCommands)
if(TARGET plugins_calibrate_current_logic_test)
  target_sources(plugins_calibrate_current_logic_test PRIVATE ${calibrate_current_dir}/CurrentTrimRules.cpp
                 ${temperature_commands_dir}/SettingRequests.cpp)
  target_include_directories(plugins_calibrate_current_logic_test PRIVATE ${calibrate_current_dir}
                             ${temperature_commands_dir})
endif()
if(TARGET plugins_calibrate_current_page_test)
  target_compile_definitions(plugins_calibrate_current_page_test PRIVATE TALVIK_PLUGIN_MODULE_DIR="${TALVIK_PROGRAM_DIR}")
  target_include_directories(plugins_calibrate_current_page_test PRIVATE ${calibrate_current_dir}
                             ${temperature_commands_dir})
  add_dependencies(plugins_calibrate_current_page_test Common VrTTCalibrateCurrent)
endif()
if(TARGET plugins_special_pages_layout_test)
  add_dependencies(plugins_special_pages_layout_test VrTTCalibrateCurrent)
endif()
